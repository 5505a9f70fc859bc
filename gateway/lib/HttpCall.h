#pragma once

#include <string>
#include <vector>

namespace gw {

// One part of a multipart form.
struct FormPart {
    std::string name;
    std::string filename;  // empty for a plain field
    std::string contentType;
    std::string content;
};

// A POST to "gateway" as it came off the wire: the raw target, and either a body or the parts of a form.
struct HttpCall {
    std::string target;
    std::string body;
    bool multipart = false;
    std::vector<FormPart> parts;
};

}  // namespace gw
