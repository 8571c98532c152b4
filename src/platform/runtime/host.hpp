#pragma once
// The host: runs the game's frame loop on a device (a window, or headless) and carries
// out the automation interface: the script, the trace and the screenshots.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/runtime/options.hpp"
#include "platform/services/services.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/script.hpp"
#include "platform/runtime/trace.hpp"
#include "platform/storage/data_dir.hpp"

namespace pelg {

// What the game gives the host.
struct GameHooks {
    // Runs once before the first scene: declares the globals, gives them defaults.
    std::function<void()> install;
    int first_scene = 0;
    // A scene change as the game makes one (through its fade); the script's goto uses it.
    std::function<void(int)> request_scene;
    // Whether the script's goto may ask for a scene; empty: every scene that is declared.
    std::function<bool(int)> scene_allowed;
    // The game's own settings of the platform services (its store catalogue, ...), applied
    // to the desktop stand-ins before they are made.
    std::function<void(services::ServiceConfig&)> configure_services;
    // Makes the platform services; empty: the desktop stand-ins for the chosen system.
    std::function<services::Services(const Options&)> make_services;
    // Whether a scene change is still under way (the game's fades); the script's wait-scene
    // waits for it to end. Empty: only a requested change that has not taken effect counts.
    std::function<bool()> scene_changing;
};

class Host {
public:
    Host(Options options, GameHooks hooks);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Sets everything up and enters the first scene. False (with a message on standard
    // error) when the device or the script cannot be had.
    bool boot();
    // Runs one frame: the frame's script actions and device events, the runtime's frame,
    // the trace line and screenshots.
    void step();
    // Boots and runs until the window closes, `quit`, or `--frames` are done. The exit code.
    int run();
    bool finished() const { return finished_; }

    // Adds actions to the script (the test harness feeds input this way). A script with a
    // goto to a scene that may not be asked for is refused whole: false, with the reason
    // in `error`.
    bool add_script(const Script& more, std::string* error = nullptr);
    // Whether every goto of a script names a scene that may be asked for.
    bool check_script(const Script& script, std::string& error) const;

    Runtime& runtime() { return *runtime_; }
    services::Services& services() { return services_; }
    audio::AudioDevice& audio() { return audio_; }
    const Options& options() const { return options_; }
    long long frame() const { return frame_; }

    // Device hooks set by the layers that own them.
    std::function<void()> lose_surfaces;
    std::function<bool(const std::string&)> screenshot;
    // Runs each frame before the runtime's frame (the services deliver replies, the
    // mixer advances).
    std::function<void(long long frame)> before_frame;

private:
    bool open_window();
    static bool has_display();
    void take_data_folder();
    void close_window();
    void poll_events();
    void run_script_actions();
    // This frame's screenshots, taken while the frame is drawn and not yet shown.
    void take_screenshots();
    // Settles the script's wait-scene lines whose scene now runs with no change under way,
    // and brings the lines after them onto the run's frames.
    void settle_waits();

    Options options_;
    GameHooks hooks_;
    services::Services services_;
    audio::AudioDevice audio_;
    std::unique_ptr<Runtime> runtime_;
    Script script_;
    std::vector<std::optional<long long>> wait_settled_;  // the frame each wait was settled in
    TraceWriter trace_;
    long long frame_ = 0;
    bool finished_ = false;
    bool quit_after_frame_ = false;
    struct Window;
    std::unique_ptr<Window> window_;
    DataDirLock data_lock_;
    bool writes_blocked_ = false;  // this copy blocked its data folder's writes for want of the lock
};

}  // namespace pelg
