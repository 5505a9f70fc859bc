# Every third-party library the project links; the Debian packages are listed in tools/packages.txt.
find_package(Qt6 REQUIRED COMPONENTS Core DBus Gui Network Widgets Quick WebEngineWidgets)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET zxing)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
# The desktop's X server, spoken to directly where Qt offers no call (platform/host), and by the benchmarks.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# The desktop's font configuration, read ahead of Qt's font list (platform/host).
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# zint ships a header and a library but no package file.
find_library(ZINT_LIBRARY zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
add_library(ZINT UNKNOWN IMPORTED)
set_target_properties(ZINT PROPERTIES IMPORTED_LOCATION "${ZINT_LIBRARY}"
                                      INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")
