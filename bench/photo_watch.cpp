// Watches the X screen from outside a program: the time from starting the
// program to the photo's own pixels being on screen, as a person would see
// them. The photo is decoded here with libjpeg (the programs decode it the
// same way, so the pixels are equal) and compared with what the X server
// holds, in a few small patches.
//
// PHOTO.jpg:N/8 decodes the photo at that libjpeg scale, as a program does
// that shows a larger photo at an eighth of its size, say.
//
//   photo_watch locate PHOTO.jpg -- COMMAND [ARGS...]
//       starts the program, waits for the screen to settle and finds where
//       the photo lies; prints "at X Y" and the photo blocks shown unchanged
//       (not under a circle or another window) as "blocks X,Y X,Y ...".
//   photo_watch time PHOTO.jpg X Y BLOCKS -- COMMAND [ARGS...]
//       starts the program and polls those blocks every half millisecond;
//       prints "photo_ms=T" (process start to all blocks shown) and
//       "peak_rss_kb=K", then ends the program.
//
// Needs DISPLAY (a 24-bit TrueColor screen such as Xvfb's default).

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

extern char** environ;

namespace {

constexpr int Block = 16;  // side of one compared patch, in pixels

struct Photo {
    int width = 0, height = 0;
    std::vector<unsigned char> bgrx;  // the X server's byte order for 24-bit TrueColor
    const unsigned char* At(int x, int y) const { return &bgrx[(std::size_t(y) * width + x) * 4]; }
};

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "photo_watch: %s\n", why.c_str());
    std::exit(1);
}

Photo Decode(const char* argument) {
    std::string path = argument;
    unsigned eighths = 8;
    const auto colon = path.rfind(':');
    if (colon != std::string::npos && std::sscanf(path.c_str() + colon + 1, "%u/8", &eighths) == 1) {
        path.erase(colon);
        if (eighths < 1 || eighths > 16) Fail("a scale is N/8 with N from 1 to 16");
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) Fail("cannot open " + path);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);

    Photo photo;
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<JpegError*>(i->err)->jump, 1); };
    if (setjmp(err.jump)) Fail("cannot decode " + path);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = eighths;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    photo.width = int(info.output_width);
    photo.height = int(info.output_height);
    photo.bgrx.resize(std::size_t(photo.width) * photo.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &photo.bgrx[std::size_t(info.output_scanline) * photo.width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return photo;
}

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Sleep(double ms) {
    timespec t{time_t(ms / 1e3), long(ms * 1e6) % 1000000000L};
    nanosleep(&t, nullptr);
}

struct Screen {
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
    int width = 0, height = 0;

    Screen() {
        conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn)) Fail("cannot connect to the X display");
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        if (s->root_depth != 24) Fail("the screen is not 24 bits deep");
        root = s->root;
        width = s->width_in_pixels;
        height = s->height_in_pixels;
        // The pointer would otherwise rest wherever the last run left it, maybe on a circle.
        xcb_warp_pointer(conn, XCB_NONE, root, 0, 0, 0, 0, int16_t(width - 1), int16_t(height - 1));
        xcb_flush(conn);
    }
    ~Screen() { xcb_disconnect(conn); }

    // A rectangle of the screen, 4 bytes a pixel (blue, green, red, unused).
    std::vector<unsigned char> Grab(int x, int y, int w, int h) const {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            conn,
            xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), ~0u),
            nullptr);
        if (!r) Fail("GetImage failed");
        const unsigned char* data = xcb_get_image_data(r);
        int length = xcb_get_image_data_length(r);
        if (length != w * h * 4) Fail("unexpected screen pixel format");
        std::vector<unsigned char> pixels(data, data + length);
        std::free(r);
        return pixels;
    }
};

bool Same(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Whether the photo's block at (bx, by) shows unchanged at screen offset (ox, oy) of the shot.
bool BlockShows(const Photo& photo, const std::vector<unsigned char>& shot, int shotWidth, int ox, int oy, int bx,
                int by) {
    for (int y = 0; y < Block; ++y)
        for (int x = 0; x < Block; ++x) {
            const unsigned char* s = &shot[(std::size_t(oy + by + y) * shotWidth + ox + bx + x) * 4];
            if (!Same(s, photo.At(bx + x, by + y))) return false;
        }
    return true;
}

pid_t Start(char** command, double& started) {
    pid_t pid = 0;
    started = Now();
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command, environ) != 0)
        Fail(std::string("cannot start ") + command[0]);
    return pid;
}

long Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

struct Found {
    int x = 0, y = 0;
    std::vector<std::pair<int, int>> blocks;
};

// Where the photo lies in a shot of the whole screen, and which of its blocks show unchanged.
bool Locate(const Photo& photo, const Screen& screen, const std::vector<unsigned char>& shot, Found& found) {
    for (int ay = 0; ay + Block <= photo.height; ay += 2 * Block)
        for (int ax = 0; ax + Block <= photo.width; ax += 2 * Block) {
            const unsigned char* first = photo.At(ax, ay);
            for (int sy = 0; sy + Block <= screen.height; ++sy)
                for (int sx = 0; sx + Block <= screen.width; ++sx) {
                    if (!Same(&shot[(std::size_t(sy) * screen.width + sx) * 4], first)) continue;
                    const int ox = sx - ax, oy = sy - ay;
                    if (ox < 0 || oy < 0 || ox + photo.width > screen.width || oy + photo.height > screen.height)
                        continue;
                    if (!BlockShows(photo, shot, screen.width, ox, oy, ax, ay)) continue;
                    found.x = ox;
                    found.y = oy;
                    for (int by = 0; by + Block <= photo.height; by += Block)
                        for (int bx = 0; bx + Block <= photo.width; bx += Block)
                            if (BlockShows(photo, shot, screen.width, ox, oy, bx, by)) found.blocks.push_back({bx, by});
                    return found.blocks.size() >= 12;
                }
        }
    return false;
}

int LocateCommand(const Photo& photo, char** command) {
    Screen screen;
    double started;
    pid_t pid = Start(command, started);
    // Settled: the same picture twice, half a second apart, with the photo in it.
    std::vector<unsigned char> last;
    Found found;
    bool located = false;
    for (int i = 0; i < 40 && !located; ++i) {
        Sleep(500);
        std::vector<unsigned char> shot = screen.Grab(0, 0, screen.width, screen.height);
        if (shot == last) located = Locate(photo, screen, shot, found);
        last = std::move(shot);
    }
    Stop(pid);
    if (!located) Fail(std::string("the photo never showed unchanged on screen for ") + command[0]);
    // A dozen blocks spread over the photo's unchanged ones are enough to see it arrive.
    std::printf("at %d %d\nblocks", found.x, found.y);
    const std::size_t n = found.blocks.size(), wanted = 12;
    for (std::size_t i = 0; i < wanted; ++i) {
        auto [bx, by] = found.blocks[i * (n - 1) / (wanted - 1)];
        std::printf(" %d,%d", bx, by);
    }
    std::printf("\n");
    return 0;
}

int TimeCommand(const Photo& photo, int ox, int oy, const std::vector<std::pair<int, int>>& blocks, char** command) {
    Screen screen;
    auto shows = [&](bool want) {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (auto [bx, by] : blocks)
            cookies.push_back(xcb_get_image(screen.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, int16_t(ox + bx),
                                            int16_t(oy + by), Block, Block, ~0u));
        bool all = true;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            xcb_get_image_reply_t* r = xcb_get_image_reply(screen.conn, cookies[i], nullptr);
            if (!r) Fail("GetImage failed");
            const unsigned char* data = xcb_get_image_data(r);
            for (int y = 0; y < Block && all; ++y)
                for (int x = 0; x < Block && all; ++x)
                    all = Same(&data[(y * Block + x) * 4], photo.At(blocks[i].first + x, blocks[i].second + y));
            std::free(r);
        }
        return all == want;
    };
    // What an earlier run left on screen must be gone first.
    for (double until = Now() + 10000; !shows(false);) {
        if (Now() > until) Fail("the photo is still on screen before the program starts");
        Sleep(5);
    }
    double started;
    pid_t pid = Start(command, started);
    double shown = 0;
    for (double until = started + 20000; Now() < until; Sleep(0.5)) {
        if (shows(true)) {
            shown = Now();
            break;
        }
    }
    long rss = Stop(pid);
    if (shown == 0) Fail(std::string("the photo did not show within 20 s for ") + command[0]);
    std::printf("photo_ms=%.2f\npeak_rss_kb=%ld\n", shown - started, rss);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int dashes = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) {
            dashes = i;
            break;
        }
    if (argc < 3 || dashes == 0 || dashes + 1 >= argc) {
        std::fprintf(stderr, "usage: photo_watch locate PHOTO -- COMMAND...\n"
                             "       photo_watch time PHOTO X Y BLOCKS -- COMMAND...\n");
        return 2;
    }
    const Photo photo = Decode(argv[2]);
    char** command = argv + dashes + 1;
    if (std::strcmp(argv[1], "locate") == 0 && dashes == 3) return LocateCommand(photo, command);
    if (std::strcmp(argv[1], "time") == 0 && dashes == 6) {
        std::vector<std::pair<int, int>> blocks;
        for (const char* p = argv[5]; *p;) {
            int bx = 0, by = 0, used = 0;
            if (std::sscanf(p, "%d,%d%n", &bx, &by, &used) != 2) Fail("blocks are written X,Y X,Y ...");
            if (bx < 0 || by < 0 || bx + Block > photo.width || by + Block > photo.height)
                Fail("a block lies off the photo");
            blocks.push_back({bx, by});
            p += used;
            while (*p == ' ') ++p;
        }
        if (blocks.empty()) Fail("no blocks given");
        return TimeCommand(photo, std::atoi(argv[3]), std::atoi(argv[4]), blocks, command);
    }
    std::fprintf(stderr, "photo_watch: unknown command %s\n", argv[1]);
    return 2;
}
