#include "app/Foundation/Widgets/QRCodeReaderView.h"

#include <algorithm>

std::shared_ptr<QRCodeReaderView> QRCodeReaderView::readerWithMetadataObjectTypes(
    const std::vector<std::string>& types) {
    return std::make_shared<QRCodeReaderView>(types);
}

QRCodeReaderView::QRCodeReaderView(const std::vector<std::string>& metadataObjectTypes)
    : codeReader_(services::ImageSource::Camera),
      layerV_(std::make_shared<QRCodeOverLayView>()),
      readsQRCodes_(std::find(metadataObjectTypes.begin(), metadataObjectTypes.end(),
                              std::string(kMetadataObjectTypeQRCode)) != metadataObjectTypes.end()) {
    setBackgroundColor(ui::Color::clear());
    addSubview(codeReader_.previewView());
    addSubview(layerV_);
    // The reader belongs to this view and stops with it, so it never calls back into a view that is gone.
    codeReader_.setHandler([this](const std::string& text) { codeRead(text); });
    startScanning();
}

QRCodeReaderView::~QRCodeReaderView() {
    stopScanning();
}

void QRCodeReaderView::codeRead(const std::string& text) {
    if (!readsQRCodes_ || !completionBlock_) return;
    // The owner may let go of this view, or replace its block, while handling the text.
    auto keepAlive = weak_from_this().lock();
    const CompletionBlock block = completionBlock_;
    block(text);
}

void QRCodeReaderView::layoutSubviews() {
    ui::View::layoutSubviews();
    codeReader_.previewView()->setFrame(bounds());
    layerV_->setFrame(bounds());
}

void QRCodeReaderView::startScanning() {
    codeReader_.start();
    layerV_->startScan();
}

void QRCodeReaderView::stopScanning() {
    codeReader_.stop();
    layerV_->stopScan();
}
