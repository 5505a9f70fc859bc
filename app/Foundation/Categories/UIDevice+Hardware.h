#pragma once

// Facts about the device the application runs on. This is a Linux machine: the facts are read from it (uname,
// /proc, /sys, statvfs, the network interfaces) and mapped through the phone's tables, so an x86_64 machine
// reports itself as the phone simulator does. Nothing is cached; every call reads the system again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The coarse platform type; platformString() gives its text.
enum class DevicePlatform : std::uint64_t {
    unknown = 0,
    simulator = 1,
    simulatoriPhone = 2,
    simulatoriPad = 3,
    iPhone1G = 4,
    iPhone3G = 5,
    iPhone3GS = 6,
    iPhone4 = 7,
    iPhone5 = 8,
    iPod1G = 11,
    iPod2G = 12,
    iPod3G = 13,
    iPod4G = 14,
    iPad1G = 15,
    iPad2G = 16,
    iPad3G = 17,
    appleTV2G = 18,
    unknownAppleTV = 19,
    unknowniPhone = 20,
    unknowniPod = 21,
    unknowniPad = 22,
    iFPGA = 23,
};

// The text value of a kernel variable: "hw.machine" (the machine identifier, uname's machine field) and
// "hw.model" (the board identifier); an empty text for a variable this system does not have.
std::string getSysInfoByName(const char* name);
// The machine identifier, such as x86_64; the gateway sends it as "mobileType".
std::string platform();
// The board identifier.
std::string hwmodel();
// The version of the system: the kernel release (uname's release field); empty when it cannot be read. The
// gateway sends it as the system version and the user agent names it.
std::string systemVersion();

// Items of the hardware group, read as a 32-bit signed integer and returned widened; 0 when the item cannot
// be read or its value does not fit four bytes.
std::uint64_t getSysInfo(std::uint32_t item);
std::uint64_t cpuFrequency();         // item 15
std::uint64_t busFrequency();         // item 14
std::uint64_t totalMemory();          // item 5
std::uint64_t userMemory();           // item 6
std::uint64_t maxSocketBufferSize();  // item 1, a text item: always 0

// Total and free size in bytes of the file system that holds the home directory; nothing when it cannot be
// read.
std::optional<std::uint64_t> totalDiskSpace();
std::optional<std::uint64_t> freeDiskSpace();

// The platform type of this machine on the main screen, and its text.
DevicePlatform platformType();
std::string platformString();
// YES when the platform type is one of the simulator types (1, 2, 3); the gateway sends it as "appInSim".
bool isAppInSim();
// The screen-size class of the main screen: 7, 8, 9 or 10.
std::int64_t kdPlatform();

// The hardware address of interface "en0" as "XX:XX:XX:XX:XX:XX", or nothing (after printing why).
std::optional<std::string> macaddress();
// 1 granted (or no permission request on this system), 0 refused, -1 answer pending.
std::int32_t getMicrophonePermissionStatus();

// The rules behind the operations above, for a given machine identifier, screen and interface.
DevicePlatform platformTypeForMachine(std::string_view machine, double screenWidth);
std::string platformStringForType(DevicePlatform type);
// The model name the device reports ("iPhone", "iPhone Simulator", "iPad", ...; empty for an unknown type).
std::string deviceModel(DevicePlatform type);
std::string deviceModel();
std::int64_t kdPlatformForScreenSize(double width, double height);
std::optional<std::string> macaddressOfInterface(const char* name);
