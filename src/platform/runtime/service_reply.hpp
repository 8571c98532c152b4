#pragma once
// An answer of a platform service (store, adverts, game services, share, dialogs),
// delivered to every active entity's service-reply handler in the frame it arrives.
#include <map>
#include <string>

#include "platform/storage/value.hpp"

namespace pelg {

struct ServiceReply {
    std::string service;  // "store", "adverts", "game_services", "share", "dialog", ...
    std::string type;     // what happened, per service: "purchase", "login", "answer", ...
    int request = -1;     // the id the request returned, or -1
    std::map<std::string, Value> data;

    Value get(const std::string& key, Value fallback = {}) const {
        auto it = data.find(key);
        return it == data.end() ? fallback : it->second;
    }
};

}  // namespace pelg
