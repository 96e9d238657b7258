/*
 * Shared main body for picture generators: checks for a single output path, starts Qt offscreen,
 * and turns the write callback's result into an exit code.
 */
#include "tool_output.h"

#include <QGuiApplication>

#include <cstdio>

bool writeWholeFile(const std::string& path, const void* data, std::size_t size, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing";
        return false;
    }
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose is checked too, since buffered data may fail only when flushed.
    if (std::fclose(f) != 0 || !ok) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

int runPictureGenerator(int argc, char** argv, const char* outputArgument,
                        const std::function<bool(const std::string& path, std::string* error)>& write) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], outputArgument);
        return 2;
    }
    // Rendering only; needs fonts but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before write runs so that fonts work; exits are 2 for bad usage, 1 for a failed write,
    // and 0 otherwise.
    QGuiApplication app(argc, argv);

    std::string error;
    if (!write(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
