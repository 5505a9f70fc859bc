#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace nettest {

// A certificate authority made in-process, and a server certificate it issued.
struct TestTls {
    std::string caPem;
    std::string serverCertPem;
    std::string serverKeyPem;
    std::string caPath;  // files in a private temporary folder
    std::string serverCertPath;
    std::string serverKeyPath;
    // The folder of the files, removed when the last copy of this goes away.
    std::shared_ptr<const std::filesystem::path> folder;

    // Makes a new authority named `name` and a server certificate for `altNames`; files go to a fresh
    // temporary folder, which lives as long as the result (or a copy of it).
    static TestTls make(const std::string& name, const std::string& altNames = "IP:127.0.0.1,DNS:localhost");
};

}  // namespace nettest
