#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Model/ZOPOrder.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/drawing/Image.h"
#include "tests/support/screens/ScreenStage.h"

namespace ordertest {

// Where the order forms are driven: a stage, the album and camera with one picture each, permissions as a
// fresh install has them, uploads held for the test to answer in any order, and the order notices posted.
class FormStage {
  public:
    struct Upload {
        ui::Image image;
        RQNetAPIClient::Block block;
    };

    FormStage();
    ~FormStage();
    FormStage(const FormStage&) = delete;
    FormStage& operator=(const FormStage&) = delete;

    // The form of `className` made through the screen registry with the order, pushed.
    template <class Form>
    std::shared_ptr<Form> open(const ZOPOrder& order) {
        auto made = ZOPScreenRegistry::shared().makeScreen(Form::kClassName, {{"order", order.toJSON()}});
        auto form = std::dynamic_pointer_cast<Form>(made);
        if (form) stage.push(form);
        return form;
    }

    // After the form's camera button: chooses `source` ("拍照" or "从相册中选取") in the sheet and picture
    // `index` in the picker. False when a step did not come.
    bool pickWith(const std::string& source = "从相册中选取", std::size_t index = 0);
    // Answers upload `index` with an address or a failure with a text.
    void uploadSucceeds(std::size_t index, const std::string& url);
    void uploadFails(std::size_t index, const std::string& message);

    // Whether an action sheet or an alert is up, and the alerts' messages.
    static bool sheetShown();
    static std::vector<std::string> alertMessages();
    std::string hud();

    qvtest::ScreenStage stage;
    std::vector<Upload> uploads;
    // The orders of the state-change notices, in order.
    std::vector<nlohmann::json> notices;

  private:
    core::ObserverToken observer_;
};

}  // namespace ordertest
