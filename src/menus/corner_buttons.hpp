#pragma once
// The four picture buttons near the bottom of the main menu: the game services'
// leaderboards (`game_center`), the share of the title picture on the short-message
// network (`twitter`) and on the social network (`facebook`), and the privacy page
// (`privacy_policy`). Hidden buttons ignore presses; the game-service and share buttons
// also wait while a scene change is under way.
#include <filesystem>
#include <string_view>

#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

inline constexpr std::string_view kSharePictureName = "pelgarune_title.png";
// The game's pages in the platforms' stores, which the shares link to.
inline constexpr std::string_view kAndroidStoreLink =
    "https://play.google.com/store/apps/details?id=com.pelgarune.game";
inline constexpr std::string_view kIosStoreLink = "https://apps.apple.com/app/pelgarune/id0000000000";
// Where the shared title picture is written: always the game's own data folder.
std::filesystem::path share_picture_path();

class CornerButton : public Entity {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;

protected:
    virtual double height_share() const { return 0.9; }
    // Its frame of the corner buttons' picture: 0 and 1 the game services (iOS, Android),
    // 2 the short-message network, 3 the social network, 4 the privacy page.
    virtual double picture() const = 0;
};

class GameCenterButton : public CornerButton {
public:
    static constexpr KindNumber kind_number = kind::game_center;
    static constexpr const char* kind_name = "game_center";
    void on_pressed(const TouchEvent&) override;

protected:
    double picture() const override;
};

class ShareButton : public CornerButton {
public:
    void on_pressed(const TouchEvent&) override;

protected:
    virtual int target() const = 0;
};

class TwitterButton : public ShareButton {
public:
    static constexpr KindNumber kind_number = kind::twitter;
    static constexpr const char* kind_name = "twitter";

protected:
    int target() const override;
    double picture() const override { return 2; }
};

class FacebookButton : public ShareButton {
public:
    static constexpr KindNumber kind_number = kind::facebook;
    static constexpr const char* kind_name = "facebook";

protected:
    int target() const override;
    double picture() const override { return 3; }
};

class PrivacyButton : public CornerButton {
public:
    static constexpr KindNumber kind_number = kind::privacy_policy;
    static constexpr const char* kind_name = "privacy_policy";
    void on_pressed(const TouchEvent&) override;

protected:
    double height_share() const override { return 0.92; }
    double picture() const override { return 4; }
};

// Shows or hides all four.
void set_corner_buttons_shown(bool shown);

}  // namespace menus
}  // namespace pelg
