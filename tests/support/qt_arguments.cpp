// What a QApplication leaves of its arguments on the platform in use: each
// word it leaves on a line of its own, for holding the program's own list
// of Qt's options to Qt itself.

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
    return 0;
}
