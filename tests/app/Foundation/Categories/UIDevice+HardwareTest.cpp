/*
 * Checks how machine names and screen sizes map to device types and texts, and how system figures
 * are read on the host. Table tests pass the machine name or size in, so they give the same result
 * anywhere. The remaining tests query the running kernel, disk and network interfaces, and so
 * compare with uname, /proc/meminfo or broad limits instead of fixed values.
 */
#include "app/Foundation/Categories/UIDevice+Hardware.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The type is held as a plain number, so the table fixes the numeric values of the enumeration and
// not just its names.
struct MachineCase {
    std::string machine;
    double screenWidth;
    std::uint64_t type;
    std::string text;
};

TEST(UIDeviceHardware, PlatformTypeTable) {
    // A model number that isn't listed falls back to the unknown type of its family, as iPhone7,2
    // does with 20. Names outside the known families give 0, and so does AppleTV3,1. For simulator
    // machines the screen width decides: 768 and above is an iPad, 767.9 still an iPhone.
    const std::vector<MachineCase> cases = {
        {"iFPGA", 375, 23, "iFPGA"},
        {"iPhone1,1", 375, 4, "iPhone 1G"},
        {"iPhone1,2", 375, 5, "iPhone 3G"},
        {"iPhone1,3", 375, 20, "Unknown iPhone"},
        {"iPhone2,1", 375, 6, "iPhone 3GS"},
        {"iPhone3,1", 375, 7, "iPhone 4"},
        {"iPhone4,1", 375, 8, "iPhone 5"},
        {"iPhone7,2", 375, 20, "Unknown iPhone"},
        {"iPod1,1", 375, 11, "iPod touch 1G"},
        {"iPod2,1", 375, 12, "iPod touch 2G"},
        {"iPod3,1", 375, 13, "iPod touch 3G"},
        {"iPod4,1", 375, 14, "iPod touch 4G"},
        {"iPod5,1", 375, 21, "Unknown iPod"},
        {"iPad1,1", 375, 15, "iPad 1G"},
        {"iPad2,5", 375, 16, "iPad 2G"},
        {"iPad3,4", 375, 17, "iPad 3G"},
        {"iPad5,3", 375, 22, "Unknown iPad"},
        {"AppleTV2,1", 375, 18, "Apple TV 2G"},
        {"AppleTV3,1", 375, 0, "Unknown iOS device"},
        {"x86_64", 375, 2, "iPhone Simulator"},
        {"x86_64", 767.9, 2, "iPhone Simulator"},
        {"x86_64", 768, 3, "iPad Simulator"},
        {"i386", 320, 2, "iPhone Simulator"},
        {"i686", 1024, 3, "iPad Simulator"},
        {"aarch64", 375, 0, "Unknown iOS device"},
        {"Watch1,1", 375, 0, "Unknown iOS device"},
        {"", 375, 0, "Unknown iOS device"},
    };
    for (const auto& c : cases) {
        const DevicePlatform type = platformTypeForMachine(c.machine, c.screenWidth);
        EXPECT_EQ(static_cast<std::uint64_t>(type), c.type) << c.machine << " at width " << c.screenWidth;
        EXPECT_EQ(platformStringForType(type), c.text) << c.machine;
    }
}

TEST(UIDeviceHardware, PlatformTextsOfValuesNoMachineProduces) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {1, "iPhone Simulator"},  {9, "Unknown iOS device"},  {10, "Unknown iOS device"},
        {19, "Unknown Apple TV"}, {24, "Unknown iOS device"}, {1000, "Unknown iOS device"},
    };
    for (const auto& [value, text] : cases) {
        // The cast allows numbers that platformTypeForMachine doesn't return in the table above,
        // including 1000, which must still get a text.
        EXPECT_EQ(platformStringForType(static_cast<DevicePlatform>(value)), text) << value;
    }
}

TEST(UIDeviceHardware, ScreenSizeClassTable) {
    // Both sides must reach a step's minimum, so the smaller one decides: 414 wide but 667 high
    // gives 9 rather than 10. Sizes below the smallest step still give 7.
    const std::vector<std::tuple<double, double, std::int64_t>> cases = {
        {414, 736, 10}, {375, 667, 9}, {320, 568, 8}, {320, 480, 7}, {768, 1024, 10},
        {414, 667, 9},  {375, 568, 8}, {375, 480, 7}, {300, 600, 7},
    };
    for (const auto& [width, height, expected] : cases) {
        EXPECT_EQ(kdPlatformForScreenSize(width, height), expected) << width << " x " << height;
    }
}

TEST(UIDeviceHardware, MachineIsReadFromTheKernel) {
    struct utsname system {};
    ASSERT_EQ(uname(&system), 0);
    EXPECT_EQ(platform(), system.machine);
    EXPECT_EQ(getSysInfoByName("hw.machine"), system.machine);
    // An unknown name gives an empty text rather than an error.
    EXPECT_EQ(getSysInfoByName("kern.nothing"), "");
    const std::string machine = system.machine;
    EXPECT_EQ(isAppInSim(), machine == "x86_64" || machine.ends_with("86"));
}

TEST(UIDeviceHardware, SystemVersionIsTheKernelRelease) {
    struct utsname system {};
    ASSERT_EQ(uname(&system), 0);
    EXPECT_EQ(systemVersion(), system.release);
    EXPECT_FALSE(systemVersion().empty());
}

TEST(UIDeviceHardware, ThisMachineOnThePhoneScreen) {
    // The platform functions without arguments must agree with the table functions when given this
    // machine and a width of 375.
    EXPECT_EQ(platformType(), platformTypeForMachine(platform(), 375));
    EXPECT_EQ(platformString(), platformStringForType(platformType()));
    EXPECT_EQ(kdPlatform(), 9);
    // The literal values hold for one host architecture alone, so other hosts skip them.
    if (platform() == "x86_64") {
        EXPECT_EQ(platformType(), DevicePlatform::simulatoriPhone);
        EXPECT_EQ(platformString(), "iPhone Simulator");
        EXPECT_TRUE(isAppInSim());
    }
}

TEST(UIDeviceHardware, FiguresThatDoNotFitFourBytesAreZero) {
    EXPECT_EQ(maxSocketBufferSize(), 0u);
    EXPECT_EQ(busFrequency(), 0u);
    EXPECT_EQ(getSysInfo(99), 0u);
    for (std::uint64_t figure : {cpuFrequency(), totalMemory(), userMemory()}) {
        // Holds for a figure that fits as well as for one reported as 0, whatever the host's size.
        EXPECT_LE(figure, 0x7fffffffu);
    }
    // Physical memory as /proc/meminfo tells it, when four bytes can hold it.
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    std::uint64_t kilobytes = 0;
    // Reads the first line, whose label is followed by an amount in kilobytes; the label is
    // checked in case the order differs.
    ASSERT_TRUE(meminfo >> label >> kilobytes);
    ASSERT_EQ(label, "MemTotal:");
    const std::uint64_t bytes = kilobytes * 1024;
    // The limit is one byte short of 2 GiB, so a host with 4 GiB must report 0 instead of a
    // truncated number.
    EXPECT_EQ(totalMemory(), bytes <= 0x7fffffffu ? bytes : 0u);
}

TEST(UIDeviceHardware, DiskFiguresOfTheHomeFileSystem) {
    const auto total = totalDiskSpace();
    const auto free = freeDiskSpace();
    ASSERT_TRUE(total.has_value());
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*total, 0u);
    // Free space changes while the test runs, so it is only bounded by the total.
    EXPECT_LE(*free, *total);
}

TEST(UIDeviceHardware, MissingInterfaceGivesNoAddressAfterItsMessage) {
    // The failure message goes to standard output, so it has to be captured around the call to be
    // compared.
    testing::internal::CaptureStdout();
    const auto address = macaddressOfInterface("qv-none0");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(address.has_value());
    EXPECT_EQ(printed, "Error: if_nametoindex error\n");
    // macaddress uses en0, so the failing case can be checked only on a host without that
    // interface.
    if (if_nametoindex("en0") == 0) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(macaddress().has_value());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: if_nametoindex error\n");
    }
}

TEST(UIDeviceHardware, AddressOfAnInterfaceIsSixUpperCaseHexPairs) {
    if (if_nametoindex("lo") == 0) GTEST_SKIP() << "no loopback interface";
    testing::internal::CaptureStdout();
    const auto address = macaddressOfInterface("lo");
    // Ends the capture and drops the text; without this call, standard output would stay
    // redirected for later tests.
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(address.has_value());
    // The loopback interface has no hardware address of its own and reports zeros, which makes the
    // expected text the same on each host.
    EXPECT_EQ(*address, "00:00:00:00:00:00");
}

TEST(UIDeviceHardware, MicrophoneIsGrantedWithoutAPermissionRequest) {
    EXPECT_EQ(getMicrophonePermissionStatus(), 1);
}

}  // namespace
