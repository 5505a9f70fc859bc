#pragma once

namespace gw {

class MethodTable;

// Image uploads: one JPEG per call, kept in the data folder and served back below "uploads/".
class UploadMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
