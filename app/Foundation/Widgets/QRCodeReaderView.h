#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/QRCodeOverLayView.h"
#include "platform/services/QrCodeReader.h"
#include "platform/ui/views/View.h"

// The camera view of the QR scanner: the live camera picture under the scan overlay. It scans from the moment
// it exists until stopped or gone, and hands the text of the code it reads to its owner's block, once a look
// (see services::QrCodeReader); an owner that handles one code stops scanning first.
class QRCodeReaderView : public ui::View {
  public:
    // The kinds of code the camera is asked to read.
    static constexpr const char* kMetadataObjectTypeQRCode = "QRCode";

    using CompletionBlock = std::function<void(const std::string& text)>;

    static std::shared_ptr<QRCodeReaderView> readerWithMetadataObjectTypes(
        const std::vector<std::string>& types);
    // Reads the codes of the given kinds (QR codes are the only kind the camera reads; without them in the
    // list nothing is reported) and starts scanning.
    explicit QRCodeReaderView(const std::vector<std::string>& metadataObjectTypes);
    ~QRCodeReaderView() override;

    void setCompletionWithBlock(CompletionBlock block) { completionBlock_ = std::move(block); }
    const CompletionBlock& completionBlock() const { return completionBlock_; }

    void startScanning();
    void stopScanning();
    bool isScanning() const { return codeReader_.isRunning(); }

    services::QrCodeReader& codeReader() { return codeReader_; }
    QRCodeOverLayView& layerV() const { return *layerV_; }

    void layoutSubviews() override;

  private:
    void codeRead(const std::string& text);

    services::QrCodeReader codeReader_;
    std::shared_ptr<QRCodeOverLayView> layerV_;
    bool readsQRCodes_ = false;
    CompletionBlock completionBlock_;
};
