#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"

// One server call of the API manager: the method name and body, sent through the manager's sources, and the
// conversion of its answer into the block's result. Conversions never fail loudly: "data" that is missing or
// does not fit gives no result, and the error stays none.
class ZOPNetAPICall {
  public:
    using Sources = ZOPNetAPIManager::Sources;
    using Task = ZOPNetAPIManager::Task;
    using Error = ZOPNetAPIManager::Error;

    // What a call does on success, before its block runs.
    enum class Then {
        nothing,
        storeUser,   // hands the user (or none) to the settings, which signs a missing or id-0 user out
        tokenLogin,  // starts the token login in the background
    };

    ZOPNetAPICall(std::shared_ptr<const Sources> sources, std::string api,
                  nlohmann::json body = nlohmann::json::object())
        : sources_(std::move(sources)), api_(std::move(api)), body_(std::move(body)) {}

    // The answer's "data"; null when it is missing.
    static const nlohmann::json& dataOf(const nlohmann::json& answer);
    // A value read as an integer: a number or a decimal text; 0 when it is null, missing or unreadable.
    static std::int64_t integerOf(const nlohmann::json& value);
    // "data" read as an integer.
    static std::int64_t numberOf(const nlohmann::json& answer) { return integerOf(dataOf(answer)); }

    // "data" mapped onto the model.
    template <class Model>
    Task model(ZOPNetAPIManager::ModelBlock<Model> block, Then then = Then::nothing) const {
        return send<std::optional<Model>>(
            [](const nlohmann::json& answer) { return Model::fromJSON(dataOf(answer)); }, std::move(block),
            then);
    }
    // "data" as an array, each element mapped onto the model.
    template <class Model>
    Task list(ZOPNetAPIManager::ListBlock<Model> block) const {
        return send<std::optional<std::vector<Model>>>(
            [](const nlohmann::json& answer) { return Model::arrayFromJSON(dataOf(answer)); },
            std::move(block), Then::nothing);
    }
    // The member `key` of the "data" object mapped onto the model.
    template <class Model>
    Task member(std::string key, ZOPNetAPIManager::ModelBlock<Model> block) const {
        return send<std::optional<Model>>(
            [key](const nlohmann::json& answer) -> std::optional<Model> {
                const nlohmann::json& data = dataOf(answer);
                if (!data.is_object()) return std::nullopt;
                auto it = data.find(key);
                if (it == data.end()) return std::nullopt;
                return Model::fromJSON(*it);
            },
            std::move(block), Then::nothing);
    }
    // The whole answer.
    Task answer(ZOPNetAPIManager::JSONBlock block, Then then = Then::nothing) const;
    // "data", unconverted.
    Task data(ZOPNetAPIManager::JSONBlock block, Then then = Then::nothing) const;
    // numberOf(answer).
    Task number(ZOPNetAPIManager::NumberBlock block) const;

    // Sends the call; on success hands the block convert(answer) after the step `then`, on failure (none,
    // error). Returns the running task.
    template <class Result, class Convert>
    Task send(Convert convert, std::function<void(const Result&, const Error&)> block, Then then) const {
        auto sources = sources_;
        return sources_->send(api_, body_,
                              [sources, convert = std::move(convert), block = std::move(block), then](
                                  const nlohmann::json& answer, const Error& error) {
                                  if (error) {
                                      if (block) block(Result{}, error);
                                      return;
                                  }
                                  Result result = convert(answer);
                                  if constexpr (std::is_same_v<Result, std::optional<ZOPUser>>) {
                                      if (then == Then::storeUser)
                                          ZOPSettings::sharedInstance().setCurrentUser(result);
                                  }
                                  if (then == Then::tokenLogin) tokenLogin(sources, {});
                                  if (block) block(result, std::nullopt);
                              });
    }

    // "zop.u.tokenLogin": refreshes the stored user with the token the common parameters carry.
    static Task tokenLogin(const std::shared_ptr<const Sources>& sources,
                           ZOPNetAPIManager::ModelBlock<ZOPUser> block);

  private:
    std::shared_ptr<const Sources> sources_;
    std::string api_;
    nlohmann::json body_;
};
