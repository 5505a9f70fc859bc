#pragma once

#include <string>

namespace net {

// The file part of a multipart POST.
struct HttpFilePart {
    std::string name;      // the form part's name, such as "file"
    std::string fileName;  // the file name the server sees
    std::string mimeType;  // such as "image/jpeg"
    std::string data;      // the bytes
};

}  // namespace net
