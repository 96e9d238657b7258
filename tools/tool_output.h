#pragma once

// What every picture generator shares: its command line, a Qt without a
// display, and writing the finished file.

#include <cstddef>
#include <functional>
#include <string>

// Writes the bytes as the whole file. Returns false and fills *error if the file cannot be written.
bool writeWholeFile(const std::string& path, const void* data, std::size_t size, std::string* error);

// Takes the output path as the only argument, sets up Qt for fonts and painting (never a display) and lets
// write produce the file; what it puts into *error on failure is reported. Returns main's exit code.
int runPictureGenerator(int argc, char** argv, const char* outputArgument,
                        const std::function<bool(const std::string& path, std::string* error)>& write);
