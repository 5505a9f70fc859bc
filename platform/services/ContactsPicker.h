#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct Contact {
    std::string name;
    std::vector<std::string> phones;
};

// The address book's person picker, used to pick one phone number. The people come from the settings
// ("contacts": [{"name": ..., "phones": [...]}]). A pick stays open until the user chooses a number or
// cancels (tests and the host act as the user); with "autoPick" set in the settings the first number is
// chosen at once. Answers come on the main loop. Main thread only.
class ContactsPicker {
  public:
    struct Choice {
        std::string name;
        std::string phone;
    };
    // The chosen number, or nothing when the user cancelled.
    using Completion = std::function<void(const std::optional<Choice>& choice)>;

    static ContactsPicker& shared();

    std::vector<Contact> contacts() const;

    void pickPhoneNumber(Completion completion);
    bool isPresented() const { return static_cast<bool>(pending_); }
    void choose(const std::string& name, const std::string& phone);
    void cancel();

    int picksAsked() const { return picksAsked_; }
    void resetForTesting();

  private:
    void answer(std::optional<Choice> choice);

    Completion pending_;
    int picksAsked_ = 0;
};

}  // namespace services
