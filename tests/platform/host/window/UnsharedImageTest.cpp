#include "platform/host/window/UnsharedImage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

TEST(UnsharedImage, IsClearAndOfTheSizeAsked) {
    const QImage image = host::unsharedImage(75, 40);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(75, 40));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    QImage clear(75, 40, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    EXPECT_EQ(image, clear);
    EXPECT_TRUE(host::unsharedImage(0, 10).isNull());
}

TEST(UnsharedImage, ItsPixelsAreNotPassedToAChildProcess) {
    QImage image = host::unsharedImage(64, 64);
    ASSERT_FALSE(image.isNull());
    image.fill(Qt::red);
    QImage ordinary(64, 64, QImage::Format_ARGB32_Premultiplied);
    ordinary.fill(Qt::red);
    // A child hands the first pixel of each image to the kernel, which says whether that memory is the
    // child's at all: the ordinary image is, the unshared one is not.
    constexpr int kRead = 0, kNotItsMemory = 3, kOther = 4;
    const auto childReads = [](const QImage& read) {
        const pid_t child = fork();
        if (child == 0) {
            int fds[2];
            if (pipe(fds) != 0) _exit(kOther);
            const ssize_t written = write(fds[1], read.constBits(), 1);
            _exit(written == 1 ? kRead : errno == EFAULT ? kNotItsMemory : kOther);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(childReads(ordinary), kRead);
    EXPECT_EQ(childReads(image), kNotItsMemory);
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::red).rgba()) << "still the parent's";
}

}  // namespace
