#include "gateway/lib/methods/UploadMethods.h"

#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/PrivateFile.h"

namespace gw {
namespace {

constexpr size_t maxImageBytes = 2 * 1024 * 1024;

bool looksLikeJpeg(const std::string& bytes) {
    return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

Reply upload(MethodContext& c) {
    if (!c.request.hasFile || c.request.file.empty()) {
        return Reply::failure(ReplyCode::badParameter, "请选择图片");
    }
    if (c.request.file.size() > maxImageBytes) {
        return Reply::failure(ReplyCode::badParameter, "图片太大");
    }
    if (!looksLikeJpeg(c.request.file)) {
        return Reply::failure(ReplyCode::badParameter, "只能上传JPEG图片");
    }
    // The file name the application proposes is only a label: the stored name is ours.
    const std::string name = Digest::randomHex(16) + ".jpg";
    const std::string folder = c.options.dataDir + "/uploads";
    PrivateFile::makeFolder(folder);
    PrivateFile::write(folder + "/" + name, c.request.file, 0600);
    return Reply{ReplyCode::ok, "上传成功", c.baseUrl + "uploads/" + name};
}

}  // namespace

void UploadMethods::registerIn(MethodTable& table) {
    table.add("zop.c.qiniuUpload", Access::signedIn, upload);
}

}  // namespace gw
