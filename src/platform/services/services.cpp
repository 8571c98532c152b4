/*
 * Builds the desktop bundle around one shared queue and log. Both are made first because the
 * context carries plain pointers to them; returning the bundle moves only the owning pointers, so
 * those addresses stay good for as long as the bundle keeps the objects.
 */
#include "platform/services/services.hpp"

#include "platform/services/desktop_stand_ins.hpp"
#include "platform/services/logged_haptics.hpp"
#include "platform/services/queued_dialogs.hpp"

namespace pelg::services {

Services make_desktop_services(const DesktopOptions& options) {
    Services s;
    s.queue = std::make_unique<ReplyQueue>();
    s.log = std::make_unique<ServiceLog>();
    ServiceContext context{s.queue.get(), s.log.get()};
    auto device = std::make_unique<DesktopDeviceFacts>(options);
    // Taken before the move below, which empties `device` but leaves the object itself in place,
    // so the reference still holds for the services made after it.
    const DeviceFacts& facts = *device;
    s.device = std::move(device);
    s.store = std::make_unique<DesktopStore>(context, options, facts);
    s.adverts = std::make_unique<DesktopAdverts>(context, options, facts);
    s.game_services = std::make_unique<DesktopGameServices>(context, options, facts);
    s.share = std::make_unique<DesktopShare>(context, options, facts);
    s.haptics = std::make_unique<LoggedHaptics>(context);
    DialogRules rules;
    rules.headless = options.headless;
    rules.entries_available = options.os == Os::desktop;
    rules.reply_delay = options.reply_delay;
    rules.message_frames = options.message_frames;
    s.dialogs = std::make_unique<QueuedDialogs>(context, rules);
    s.config = options.config;
    return s;
}

}  // namespace pelg::services
