/*
 * Uploads a real image through the client to a small HTTP server on loopback and checks what
 * arrived. The server keeps the request target and the multipart fields; the test drives the main
 * run loop until the upload's block has run, and only then reads them. It then rebuilds the
 * signature from the received query, the file name and the JPEG's size, and compares it with the
 * one that was sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

#include "app/Manager/RQGatewaySignature.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "tests/support/loopback/LoopbackServer.h"

using nlohmann::json;

namespace {

// A plain HTTP server on loopback that records the one multipart call it receives.
class RecordingServer {
  public:
    RecordingServer() {
        loopback_.server().Post(
            "/gateway", [this](const httplib::Request& request, httplib::Response& response) {
                // The handler runs on a server thread while the test reads from its own, so both
                // sides take the lock.
                std::lock_guard lock(mutex_);
                target_ = request.target;
                files_ = request.files;
                response.set_content(R"({"code":200,"msg":"","data":"https://pictures/1.jpg"})",
                                     "application/json");
            });
        loopback_.start();
    }
    std::string baseUrl() const { return loopback_.origin() + "/"; }
    std::string target() {
        std::lock_guard lock(mutex_);
        return target_;
    }
    httplib::MultipartFormDataMap files() {
        std::lock_guard lock(mutex_);
        return files_;
    }

  private:
    qvtest::LoopbackServer loopback_;
    std::mutex mutex_;
    std::string target_;
    httplib::MultipartFormDataMap files_;
};

TEST(RQNetAPIClientUpload, SendsOneJPEGPartSignedOverItsNameAndSize) {
    RecordingServer server;
    RQNetAPIClient client(ZOPGatewayConfig{server.baseUrl(), "key", "secret", ""});
    ui::Image image = ui::Image::solid(ui::Color(0.9, 0.2, 0.1, 1.0), {40, 30}, 2.0);
    // Encodes the image separately by the same rule; the bytes can match only if encoding is
    // repeatable.
    std::string expectedJpeg = RQNetAPIClient::jpegForUpload([&](double q) { return image.jpegData(q); });

    bool done = false;
    json answer;
    client.uploadImage(image, [&](const json& a, const std::optional<ZOPError>& error) {
        EXPECT_FALSE(error) << error->message();
        answer = a;
        done = true;
    });
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return done; }));
    EXPECT_EQ(answer["data"], "https://pictures/1.jpg");

    auto files = server.files();
    ASSERT_EQ(files.count("file"), 1u);
    const auto& file = files.find("file")->second;
    EXPECT_EQ(file.content_type, "image/jpeg");
    EXPECT_EQ(file.content, expectedJpeg);
    ASSERT_EQ(files.count("fileName"), 1u);
    EXPECT_EQ(files.find("fileName")->second.content, file.filename);
    EXPECT_EQ(file.filename.rfind("0_", 0), 0u) << file.filename;
    // The time is the current one, so only the length is compared: "0_", fourteen digits and
    // ".jpg" make 20 characters.
    EXPECT_EQ(file.filename.size(), std::string("0_20231115061320.jpg").size());

    // The base URL ends in a slash and the target starts with one, so one of them is dropped.
    auto url = core::Url::parse(server.baseUrl() + server.target().substr(1));
    ASSERT_TRUE(url);
    json common = json::object();
    for (const auto& item : url->queryItems()) {
        // A signature cannot cover itself, so it is left out of the signed set.
        if (item.name != "sign") common[item.name] = item.value.value_or("");
    }
    EXPECT_EQ(common["api"], "zop.c.qiniuUpload");
    EXPECT_FALSE(common.contains("file"));
    // The file is signed by its size and not its content: 1234 bytes would count as "b[1234]".
    json signingSet{{"fileName", file.filename}, {"file", "b[" + std::to_string(expectedJpeg.size()) + "]"}};
    EXPECT_EQ(url->queryValue("sign"), RQGatewaySignature::signString(common, signingSet, "secret"));
}

}  // namespace
