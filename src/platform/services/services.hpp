#pragma once
// The platform services in one bundle, and the two ways to make it: the desktop stand-ins, which
// answer the way the real services would on the chosen system, and the scripted doubles of the
// tests.
//
// The owner advances `queue` once per frame and hands the replies that come due to the game.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/adverts.hpp"
#include "platform/services/device_facts.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/game_services.hpp"
#include "platform/services/haptics.hpp"
#include "platform/services/os.hpp"
#include "platform/services/reply_queue.hpp"
#include "platform/services/service_config.hpp"
#include "platform/services/service_log.hpp"
#include "platform/services/share.hpp"
#include "platform/services/store.hpp"

namespace pelg::services {

// Declared in this order so that the services go before the queue, log and device they use.
struct Services {
    std::unique_ptr<ReplyQueue> queue;
    std::unique_ptr<ServiceLog> log;
    std::unique_ptr<DeviceFacts> device;
    std::unique_ptr<Store> store;
    std::unique_ptr<Adverts> adverts;
    std::unique_ptr<GameServices> game_services;
    std::unique_ptr<Share> share;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Dialogs> dialogs;
    // The identifiers the game hands to the services (settings, never logged).
    ServiceConfig config;
};

struct DesktopOptions {
    Os os = Os::desktop;   // whose rules the stand-ins follow
    std::string language;  // empty: the system's preferred language, else "en"
    std::string region;    // empty with an empty language: the system's region
    int display_width = 768;
    int display_height = 1024;
    std::filesystem::path data_dir;  // where the game-service record and shares go; empty: nowhere
    bool network = true;
    bool headless = true;     // messages close by themselves; questions take the default
    int reply_delay = 3;      // frames before a stand-in answers
    int advert_frames = 30;   // frames a rewarded video "plays"
    int message_frames = 30;  // frames a message stays open in a headless run
    ServiceConfig config;
};

Services make_desktop_services(const DesktopOptions& options);

class ScriptedStore;
class ScriptedAdverts;
class ScriptedGameServices;
class ScriptedShare;
class ScriptedHaptics;
class ScriptedDialogs;
class ScriptedDeviceFacts;

// The test doubles, owned by `services`, with typed access for the test to set answers.
struct ScriptedServices {
    Services services;
    ScriptedStore* store = nullptr;
    ScriptedAdverts* adverts = nullptr;
    ScriptedGameServices* game_services = nullptr;
    ScriptedShare* share = nullptr;
    ScriptedHaptics* haptics = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    ScriptedDeviceFacts* device = nullptr;
};

ScriptedServices make_scripted_services();

}  // namespace pelg::services
