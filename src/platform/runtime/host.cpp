#include "platform/runtime/host.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/runtime/asset_paths.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/storage_log.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/services/dialog_overlay.hpp"
#include "platform/services/queued_dialogs.hpp"
#include "platform/services/service_screen.hpp"

namespace pelg {

namespace {
Host* current_host = nullptr;

// Window pixels to view coordinates.
void to_view(const ScreenMapping& map, double wx, double wy, double& vx, double& vy) {
    vx = (wx - map.port_x) * map.view_w / map.port_w;
    vy = (wy - map.port_y) * map.view_h / map.port_h;
}

// SDL's pointer events as the device screens read them: finger 0 presses and releases.
std::optional<TouchEvent> ui_touch(const SDL_Event& ev, const ScreenMapping& map) {
    TouchEvent t;
    if (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) {
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        t.type = ev.type == SDL_MOUSEBUTTONDOWN ? TouchEvent::Type::press : TouchEvent::Type::release;
        to_view(map, ev.button.x, ev.button.y, t.x, t.y);
        return t;
    }
    if (ev.type == SDL_FINGERDOWN || ev.type == SDL_FINGERUP) {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
        t.type = ev.type == SDL_FINGERDOWN ? TouchEvent::Type::press : TouchEvent::Type::release;
        to_view(map, ev.tfinger.x * w, ev.tfinger.y * h, t.x, t.y);
        return t;
    }
    return std::nullopt;
}

// The desktop build's blocking entry: draws the entry over the last frame and reads the keys,
// the typed text and the taps until it is accepted or cancelled. `quit` is set when the window
// is closed meanwhile (the entry is then cancelled).
std::optional<std::string> run_blocking_entry(gfx::Renderer& r, const ScreenMapping& map, services::TextEntry entry,
                                              bool& quit) {
    const bool typing_was_on = SDL_IsTextInputActive() == SDL_TRUE;
    SDL_StartTextInput();
    bool first = true;
    while (!entry.done()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) {
                quit = true;
                entry.cancel();
            } else if (ev.type == SDL_TEXTINPUT) {
                entry.type(ev.text.text);
            } else if (ev.type == SDL_KEYDOWN) {
                entry.key(SDL_GetKeyName(ev.key.keysym.sym));
            } else if (auto t = ui_touch(ev, map)) {
                entry.touch(*t, map.view_w, map.view_h);
            }
        }
        r.begin_overlay(map.view_w, map.view_h);
        entry.draw(map.view_w, map.view_h, first);
        first = false;
        r.end_frame();
        SDL_Delay(15);
    }
    if (!typing_was_on) SDL_StopTextInput();
    return entry.result();
}
}  // namespace

struct Host::Window {
    std::unique_ptr<gfx::Window> window;
    std::unique_ptr<gfx::GlRenderer> renderer;
    SdlInput input;
    ScreenMapping mapping;
    bool sdl_started = false;
    // The dialogs and the game service's screen, drawn over the game's frame.
    std::unique_ptr<services::DialogOverlay> dialogs;
    bool ui_open() const { return services::service_screen().is_open() || (dialogs && dialogs->open()); }
    void ui_touch(const TouchEvent& t) {
        if (dialogs && dialogs->open()) dialogs->touch(t, mapping.view_w, mapping.view_h);
        else services::service_screen().touch(t, mapping.view_w, mapping.view_h);
    }
    void ui_key(const KeyEvent& k) {
        if (dialogs && dialogs->open()) dialogs->key(k);
        else services::service_screen().key(k);
    }
};

Host::Host(Options options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {
    if (options_.no_draw) options_.null_renderer = true;
}

Host::~Host() {
    // Whatever the last frame changed reaches storage before the program ends.
    shared_ini_file().flush();
    shared_ini_file().set_gathering(false);
    if (writes_blocked_) unblock_writes();
    trace_.close();
    runtime_.reset();
    audio_.close();
    if (current_host == this) current_host = nullptr;
    if (window_) window_->dialogs.reset();
    services_ = services::Services{};
    services::service_screen().close();
    close_window();
}

audio::Mixer& mixer() {
    if (current_host) return current_host->audio().mixer();
    static audio::Mixer silent;
    return silent;
}

services::Services& platform_services() {
    if (current_host) return current_host->services();
    static services::ScriptedServices doubles = services::make_scripted_services();
    return doubles.services;
}

bool Host::open_window() {
    window_ = std::make_unique<Window>();
    if (options_.headless) {
        // No display and no sound card: SDL's offscreen video and a silent audio device.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // The picture table comes from the atlas index even where nothing is drawn, since
    // sizes, frames and collision boxes are part of the game's rules.
    std::string error;
    if (!gfx::load_atlas(gfx::atlas_dir(), &error))
        std::fprintf(stderr, "pelgarune: no pictures (%s); placeholders are drawn\n", error.c_str());
    if (options_.null_renderer) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pelgarune: cannot start the display: %s\n", SDL_GetError());
        return false;
    }
    window_->sdl_started = true;
    if (!options_.headless && !has_display()) {
        std::fprintf(stderr,
                     "pelgarune: cannot open a window: no display was found (run with --headless to play without "
                     "one)\n");
        return false;
    }
    gfx::WindowOptions w;
    w.headless = options_.headless;
    if (options_.display_given && options_.os != "desktop") {
        w.display_w = options_.display_w;
        w.display_h = options_.display_h;
    }
    window_->window = gfx::Window::open(w, &error);
    if (window_->window) window_->renderer = gfx::GlRenderer::create(*window_->window, &error);
    if (!window_->renderer) {
        std::fprintf(stderr, "pelgarune: cannot draw: %s\n", error.c_str());
        return false;
    }
    gfx::set_renderer(window_->renderer.get());
    gfx::draw_reset();
    screenshot = [](const std::string& file) { return gfx::screen_save(file); };
    lose_surfaces = [] { gfx::lose_all_surfaces(); };
    return true;
}

void Host::close_window() {
    if (!window_) return;
    gfx::set_renderer(nullptr);
    window_->renderer.reset();
    window_->window.reset();
    if (window_->sdl_started) SDL_Quit();
    window_.reset();
}

bool Host::boot() {
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pelgarune: cannot read the script %s\n", options_.script.c_str());
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto parsed = parse_script(ss.str(), error);
        if (!parsed) {
            std::fprintf(stderr, "pelgarune: %s\n", error.c_str());
            return false;
        }
        if (!check_script(*parsed, error)) {
            std::fprintf(stderr, "pelgarune: %s\n", error.c_str());
            return false;
        }
        script_ = std::move(*parsed);
    }
    if (!options_.trace.empty() && !trace_.open(options_.trace, options_)) {
        std::fprintf(stderr, "pelgarune: cannot write the trace %s\n", options_.trace.c_str());
        return false;
    }
    if (!open_window()) return false;
    set_data_dir(options_.data_dir);  // empty: the per-user folder SDL gives
    take_data_folder();
    // Everything the game changes in its files in a frame is written once, at its end.
    shared_ini_file().set_gathering(true);

    if (hooks_.make_services) {
        services_ = hooks_.make_services(options_);
    } else {
        services::DesktopOptions d;
        d.os = options_.os == "android" ? services::Os::android
               : options_.os == "ios"   ? services::Os::ios
                                        : services::Os::desktop;
        d.language = options_.lang;
        d.display_width = options_.display_w;
        d.display_height = options_.display_h;
        d.data_dir = data_dir();
        d.headless = options_.headless;
        if (hooks_.configure_services) hooks_.configure_services(d.config);
        services_ = services::make_desktop_services(d);
    }
    current_host = this;
    services::service_screen().close();
    if (services_.dialogs) {
        window_->dialogs = std::make_unique<services::DialogOverlay>(*services_.dialogs);
        auto* queued = dynamic_cast<services::QueuedDialogs*>(services_.dialogs.get());
        if (queued && !options_.headless && window_->renderer) {
            queued->set_entry_prompt([this](std::string_view prompt, std::string_view default_value, bool number) {
                return run_blocking_entry(*window_->renderer, window_->mapping,
                                          services::TextEntry(std::string(prompt), std::string(default_value), number),
                                          finished_);
            });
        }
    }

    audio_.open(options_.headless);
    audio::load_bank(audio_.mixer(), asset_dir() + "audio", {}, audio::EffectDecoding::on_first_play);
    trace_.watch(audio_.mixer(), services_.haptics.get());

    rng().seed_with(options_.seed
                        ? *options_.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    runtime_ = std::make_unique<Runtime>();
    // Particle systems move after the steps and draw among the entities at their depth.
    gfx::particles().reset();
    runtime_->after_step = [] { gfx::particles().update_all(); };
    runtime_->extra_draws = [](std::vector<ExtraDraw>& out) {
        gfx::particles().each_system([&](const gfx::ParticleSystemEntry& e) {
            out.push_back({e.depth, [id = e.id] { gfx::particles().draw(id); }});
        });
    };
    if (!options_.headless) runtime_->set_clock([] { return static_cast<double>(SDL_GetTicks64()); });
    if (hooks_.install) hooks_.install();
    runtime_->start(hooks_.first_scene);
    return true;
}

bool Host::has_display() {
    // Without a display SDL falls back to its offscreen or dummy driver, which would run the
    // game unseen; that is only right when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && name == chosen;
}

void Host::take_data_folder() {
    const std::filesystem::path dir = data_dir();
    if (dir.empty()) return;
    data_lock_ = DataDirLock::take(dir);
    if (data_lock_.held()) {
        // Only the folder's one writer may tidy it: what a write of its own cut short left
        // behind, and nobody else's file.
        remove_stale_temporaries_in(dir, own_data_files());
        return;
    }
    // A copy without the lock (another copy holds it, or it cannot be taken at all) writes
    // nothing in the folder: two writers would overwrite each other's saves.
    storage_report(data_lock_.reason() + "; this copy runs without saving");
    block_writes_to(dir, data_lock_.reason() + ", and this copy does not save");
    writes_blocked_ = true;
}

bool Host::check_script(const Script& script, std::string& error) const {
    for (const ScriptAction& a : script.actions) {
        if (a.type != ScriptAction::Type::go_to) continue;
        const bool allowed = hooks_.scene_allowed ? hooks_.scene_allowed(a.scene) : scenes().find(a.scene) != nullptr;
        if (!allowed) {
            // A scene of the table that no change may ask for (the loading scene) is there all the
            // same: say so rather than that it does not exist.
            const bool exists = scenes().find(a.scene) != nullptr;
            error = "script line " + std::to_string(a.line) + ": goto " + std::to_string(a.scene) +
                    (exists ? ": that scene cannot be entered" : ": there is no such scene to go to");
            return false;
        }
    }
    return true;
}

bool Host::add_script(const Script& more, std::string* error) {
    std::string why;
    if (!check_script(more, why)) {
        if (error) *error = why;
        return false;
    }
    // The added script's waits follow those there are; its lines keep counting from its own.
    const int waits_before = static_cast<int>(script_.waits.size());
    for (ScriptAction w : more.waits) {
        if (w.after_wait) w.after_wait += waits_before;
        script_.waits.push_back(std::move(w));
    }
    for (ScriptAction a : more.actions) {
        if (a.after_wait) a.after_wait += waits_before;
        script_.actions.push_back(std::move(a));
    }
    std::stable_sort(script_.actions.begin(), script_.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return true;
}

void Host::poll_events() {
    if (!window_ || !window_->sdl_started) return;
    if (window_->window) {
        const gfx::Letterbox box = window_->window->window_box();
        View& v = runtime_->view();
        window_->mapping = ScreenMapping{box.x, box.y, box.w, box.h, v.w, v.h};
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (!window_->ui_open()) {
            if (!window_->input.handle(ev, *runtime_, window_->mapping)) finished_ = true;
            continue;
        }
        // A dialog or the service screen shows: it takes the taps and keys, the game gets none.
        if (ev.type == SDL_QUIT) {
            finished_ = true;
        } else if (auto t = ui_touch(ev, window_->mapping)) {
            window_->ui_touch(*t);
        } else if ((ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) && !ev.key.repeat) {
            const SDL_Keycode code = ev.key.keysym.sym;
            KeyEvent k;
            k.pressed = ev.type == SDL_KEYDOWN;
            k.name = (code == SDLK_BACKSPACE || code == SDLK_AC_BACK) ? "AC Back" : SDL_GetKeyName(code);
            window_->ui_key(k);
        }
    }
}

void Host::run_script_actions() {
    for (const ScriptAction* a : script_.at(frame_)) {
        switch (a->type) {
        case ScriptAction::Type::touch:
            if (window_->ui_open()) window_->ui_touch(a->touch);
            else runtime_->queue_touch(a->touch);
            break;
        case ScriptAction::Type::key:
            if (window_->ui_open()) window_->ui_key(a->key);
            else runtime_->queue_key(a->key);
            break;
        case ScriptAction::Type::text:
            services_.dialogs->push_text_answer(a->text);
            break;
        case ScriptAction::Type::answer:
            services_.dialogs->push_answer_yes_no(a->text == "yes");
            break;
        case ScriptAction::Type::set: {
            std::string why;
            if (!globals().set_from_text(a->name, a->text, &why))
                std::fprintf(stderr, "pelgarune: script line %d: set %s %s refused: %s\n", a->line, a->name.c_str(),
                             a->text.c_str(), why.c_str());
            break;
        }
        case ScriptAction::Type::go_to:
            if (hooks_.request_scene) hooks_.request_scene(a->scene);
            else runtime_->goto_scene(a->scene);
            break;
        case ScriptAction::Type::lose_surfaces:
            if (lose_surfaces) lose_surfaces();
            break;
        case ScriptAction::Type::screenshot:
            break;  // taken after the frame is drawn
        case ScriptAction::Type::quit:
            quit_after_frame_ = true;
            break;
        case ScriptAction::Type::create:
            runtime_->queue_input_work([this, act = *a] { script_create(*runtime_, act); });
            break;
        case ScriptAction::Type::destroy:
            runtime_->queue_input_work([this, act = *a] { script_destroy(*runtime_, act); });
            break;
        case ScriptAction::Type::wait_scene:
            break;  // waits are settled before the frame's actions (settle_waits)
        }
    }
}

void Host::settle_waits() {
    if (script_.waits.empty()) return;
    wait_settled_.resize(script_.waits.size());
    const bool settled_scene = !runtime_->pending_scene() && !(hooks_.scene_changing && hooks_.scene_changing());
    std::vector<ScriptAction> joined;
    // A wait settled now may start the next one in the same frame.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t n = 0; n < script_.waits.size(); ++n) {
            const ScriptAction& w = script_.waits[n];
            if (wait_settled_[n]) continue;
            const std::optional<long long> from = w.after_wait == 0 ? 0 : wait_settled_[w.after_wait - 1];
            if (!from || frame_ < *from + w.frame || !settled_scene || runtime_->scene() != w.scene) continue;
            wait_settled_[n] = frame_;
            again = true;
            for (ScriptAction& a : script_.lines_after_wait(static_cast<int>(n) + 1, frame_))
                joined.push_back(std::move(a));
        }
    }
    if (joined.empty()) return;
    script_.actions.insert(script_.actions.end(), joined.begin(), joined.end());
    std::stable_sort(script_.actions.begin(), script_.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
}

void Host::step() {
    if (finished_) return;
    window_->mapping.view_w = runtime_->view().w;
    window_->mapping.view_h = runtime_->view().h;
    poll_events();
    settle_waits();
    run_script_actions();
    for (ServiceReply& r : services_.queue->advance(frame_)) runtime_->queue_reply(r);
    if (before_frame) before_frame(frame_);
    runtime_->end_of_frame = [this] { trace_.write(*runtime_, frame_); };
    runtime_->before_frame_shown = [this] {
        // The device's own screens over the game's frame, in the same frame, on whichever
        // backend draws it (the null one of --no-draw too, so their texts are the frame's).
        if (window_->ui_open()) {
            const double w = runtime_->view().w, h = runtime_->view().h;
            gfx::renderer().begin_overlay(w, h);
            services::service_screen().draw(w, h);
            if (window_->dialogs) window_->dialogs->draw(w, h);
        }
        // The frame is read back as drawn, before it is shown.
        take_screenshots();
    };
    runtime_->frame();
    shared_ini_file().flush();
    runtime_->end_of_frame = nullptr;
    runtime_->before_frame_shown = nullptr;
    audio_.advance_frame();
    ++frame_;
    if (quit_after_frame_ || (options_.frames && frame_ >= *options_.frames)) finished_ = true;
}

void Host::take_screenshots() {
    auto shoot = [&](const std::string& file) {
        if (options_.no_draw) {
            std::fprintf(stderr, "pelgarune: screenshot %s refused: --no-draw draws nothing\n", file.c_str());
            return;
        }
        if (!screenshot || !screenshot(file))
            std::fprintf(stderr, "pelgarune: could not write the screenshot %s\n", file.c_str());
    };
    for (const ScriptAction* a : script_.at(frame_))
        if (a->type == ScriptAction::Type::screenshot) shoot(a->name);
    for (const Screenshot& s : options_.screenshots)
        if (s.frame == frame_) shoot(s.file);
}

int Host::run() {
    if (!boot()) return 1;
    using clock = std::chrono::steady_clock;
    const auto frame_time = std::chrono::microseconds(1000000 / 30);
    auto next = clock::now();
    while (!finished_) {
        step();
        if (!options_.headless) {
            next += frame_time;
            const auto now = clock::now();
            if (next > now)
                SDL_Delay(
                    static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
            else next = now;  // fell behind: do not rush to catch up
        }
    }
    return 0;
}

}  // namespace pelg
