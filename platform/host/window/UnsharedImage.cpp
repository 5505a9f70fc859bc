#include "platform/host/window/UnsharedImage.h"

#include <sys/mman.h>

#include <cstddef>

namespace host {

namespace {

struct Mapping {
    void* address;
    std::size_t bytes;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

}  // namespace

QImage unsharedImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return {};
    madvise(address, bytes, MADV_DONTFORK);
    // Anonymous pages read as zero: the image is transparent from the start.
    return QImage(static_cast<uchar*>(address), width, height, bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, unmap, new Mapping{address, bytes});
}

}  // namespace host
