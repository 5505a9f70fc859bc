#include "tests/gateway/support/GatewayFixture.h"

namespace gwtest {
namespace {

using UploadMethods = GatewayFixture;

const std::string jpeg =
    std::string("\xFF\xD8\xFF\xE0", 4) + std::string(2000, 'j') + std::string("\xFF\xD9", 2);

TEST_F(UploadMethods, StoresTheImageAndServesItBack) {
    auto o = signedIn();
    auto answer = client->upload("zop.c.qiniuUpload", {{"fileName", "1_20261212120000.jpg"}}, jpeg, o);
    ASSERT_TRUE(hasCode(answer, 200));
    ASSERT_TRUE(answer["data"].is_string());
    std::string url = answer["data"];
    ASSERT_EQ(url.rfind(gateway->baseUrl() + "uploads/", 0), 0u) << url;
    auto stored = client->get("/" + url.substr(gateway->baseUrl().size()));
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, jpeg);
    EXPECT_EQ(stored.contentType, "image/jpeg");
}

TEST_F(UploadMethods, RefusedUploads) {
    auto o = signedIn();
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;
        std::optional<std::string> file;
        int code;
    };
    const Case cases[] = {
        {"no image", {{"fileName", "a.jpg"}}, std::nullopt, 410},
        {"not a JPEG", {{"fileName", "a.jpg"}}, std::string("GIF89a....."), 410},
        {"a path as file name is only a label", {{"fileName", "../../etc/passwd"}}, jpeg, 200},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(hasCode(client->upload("zop.c.qiniuUpload", c.fields, c.file, o), c.code)) << c.what;
    }
    EXPECT_TRUE(hasCode(client->upload("zop.c.qiniuUpload", {{"fileName", "a.jpg"}}, jpeg), 202));
}

TEST_F(UploadMethods, TheFileLengthIsSigned) {
    auto o = signedIn();
    // Sign for one length, send another.
    std::string target = client->target("zop.c.qiniuUpload", {{"fileName", "a.jpg"}, {"file", "b[10]"}}, o);
    gw::HttpCall call{
        target, "", true, {{"fileName", "", "", "a.jpg"}, {"file", "a.jpg", "image/jpeg", jpeg}}};
    EXPECT_TRUE(hasCode(gateway->handle(call), 401));
    call.parts[1].content = jpeg.substr(0, 10);  // now the length matches what was signed
    EXPECT_TRUE(hasCode(gateway->handle(call), 200));
    // Form fields must be text: an answer could not carry anything else.
    call.parts[0].content = "\xff\xfe";
    EXPECT_TRUE(hasCode(gateway->handle(call), 400));
}

}  // namespace
}  // namespace gwtest
