// The smallest Qt program that does the same visible work as the settings
// program: a maximised main window with a menu bar of three menus (so it
// sets up fonts, as any program with text does) showing the same photo,
// centred, decoded with libjpeg at its default settings.
//
//   startup_baseline PHOTO.jpg          prints the CLOCK_MONOTONIC time right
//                                       after its first paint, then exits
//   startup_baseline PHOTO.jpg --stay   keeps running (for a watcher outside)

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Straight into a 32-bit image, the way a careful small program would.
QImage DecodeJpeg(const QByteArray& data) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<JpegError*>(i->err)->jump, 1); };
    QImage image;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;  // QImage::Format_RGB32's bytes; the fourth is set to 0xFF
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

class PhotoView : public QWidget {
public:
    PhotoView(QImage photo, bool stay) : photo_(std::move(photo)), stay_(stay) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage((width() - photo_.width()) / 2, (height() - photo_.height()) / 2, photo_);
        if (painted_ || stay_) return;
        painted_ = true;
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first_paint_ns=%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

private:
    QImage photo_;
    bool stay_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) return 2;
    QImage photo = DecodeJpeg(file.readAll());
    if (photo.isNull()) return 2;
    const bool stay = argc > 2 && std::strcmp(argv[2], "--stay") == 0;

    QMainWindow window;
    window.setWindowTitle("Baseline");
    QMenu* fileMenu = window.menuBar()->addMenu("&File");
    QObject::connect(fileMenu->addAction("E&xit"), &QAction::triggered, &window, &QWidget::close);
    window.menuBar()->addMenu("&View")->addAction("&Zoom");
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.setCentralWidget(new PhotoView(photo, stay));
    window.showMaximized();
    return app.exec();
}
