#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "frame_clock.hpp"
#include "platform/storage/data_dir.hpp"
#include "support/storage_faults.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/services.hpp"

namespace pelg::services::test {
namespace {

using namespace std::string_literals;

using testing::FrameClock;
using testing::ScratchFolder;

const std::vector<StoreProduct> kPacks{
    {"pelgarune_jewel01", "1.000 Jewels", "Consumable"},
    {"pelgarune_jewel02", "2.500 Jewels", "Consumable"},
    {"pelgarune_jewel03", "5.000 Jewels", "Consumable"},
    {"pelgarune_jewel04", "9.999 Jewels", "Consumable"},
};

DesktopOptions options_for(Os os, const std::filesystem::path& data_dir = {}, bool network = true) {
    DesktopOptions o;
    o.os = os;
    o.language = "en";
    o.region = "GB";
    o.data_dir = data_dir;
    o.network = network;
    // The catalogue is what the store can sell; a product has to be in it and also be registered
    // before a purchase goes through.
    for (const StoreProduct& p : kPacks) o.config.store_catalogue.push_back(p.id);
    return o;
}

std::string slurp(const std::filesystem::path& p) {
    // Binary, so that bytes compare as they are on disk; a missing file reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- how each stand-in answers on each system ---

struct Outcome {
    bool store_available;
    std::string purchase_status;
    bool adverts_available;
    bool advert_shown;
    std::string login_status;
    bool text_entry;
    bool share_started;
    // Compares field by field, so a table row is checked with a single EXPECT_EQ; operator<< below
    // then prints both sides by name.
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "{store " << o.store_available << ", purchase " << o.purchase_status << ", adverts "
              << o.adverts_available << ", shown " << o.advert_shown << ", login " << o.login_status << ", text entry "
              << o.text_entry << ", share " << o.share_started << "}";
}

Outcome run_every_service(const DesktopOptions& o) {
    auto s = make_desktop_services(o);
    FrameClock clock(*s.queue);
    Outcome out{};
    s.store->register_products(kPacks);
    out.store_available = s.store->available();
    int buy = s.store->purchase("pelgarune_jewel01", "");
    s.adverts->start(o.config.advert_app_id, o.config.advert_zone_id, "");
    // Asked before the video starts, because adverts are not available while one plays.
    out.adverts_available = s.adverts->available();
    int video = s.adverts->show_rewarded(o.config.advert_zone_id);
    int login = s.game_services->log_in();
    // The text comes straight back as an optional, without a reply; on the systems without text
    // entry it is empty.
    out.text_entry = s.dialogs->enter_text("Enter a new level", "").has_value();
    s.share->begin();
    s.share->attach_text("hello");
    out.share_started = s.share->launch();
    // One frame past the video's length, so that its reply is in before the outcome is read.
    clock.run(o.advert_frames + 1);
    out.purchase_status = clock.text(buy, "status");
    out.advert_shown = clock.number(video, "shown") == 1;
    out.login_status = clock.text(login, "status");
    return out;
}

struct OsCase {
    Os os;
    bool network;
    Outcome want;
};

// GoogleTest finds this by its name and prints the case with it when a row fails.
void PrintTo(const OsCase& c, std::ostream* os) {
    *os << os_name(c.os) << (c.network ? " online " : " offline ") << c.want;
}

class StandInsPerSystem : public ::testing::TestWithParam<OsCase> {};

TEST_P(StandInsPerSystem, AnswerAsThatSystemWould) {
    ScratchFolder dir;
    const auto& c = GetParam();
    EXPECT_EQ(run_every_service(options_for(c.os, dir.path(), c.network)), c.want);
}

// Being offline does not turn every answer off: Android's store still counts as available and the
// purchase then fails, while its adverts are not available at all. On desktop the log-in works
// without a network.
INSTANTIATE_TEST_SUITE_P(Table, StandInsPerSystem,
                         ::testing::Values(
                             // store, purchase, adverts, shown, login, text entry, share
                             OsCase{Os::desktop, true, {false, "unavailable", false, false, "ok", true, true}},
                             OsCase{Os::android, true, {true, "purchased", true, true, "ok", false, true}},
                             OsCase{Os::ios, true, {false, "unavailable", false, false, "ok", false, true}},
                             OsCase{Os::desktop, false, {false, "unavailable", false, false, "ok", true, false}},
                             OsCase{Os::android, false, {true, "failed", false, false, "failed", false, false}},
                             OsCase{Os::ios, false, {false, "unavailable", false, false, "failed", false, false}}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores;
                             // system and network together tell the six rows apart.
                             return std::string(os_name(info.param.os)) + (info.param.network ? "_online" : "_offline");
                         });

TEST(DesktopServices, DeviceFactsComeFromTheOptions) {
    auto o = options_for(Os::ios);
    o.language = "fr";
    o.region = "CA";
    o.display_width = 1080;
    o.display_height = 1920;
    o.network = false;
    auto s = make_desktop_services(o);
    EXPECT_EQ(s.device->os(), Os::ios);
    EXPECT_EQ(s.device->language(), "fr");
    EXPECT_EQ(s.device->region(), "CA");
    EXPECT_EQ(s.device->display_width(), 1080);
    EXPECT_EQ(s.device->display_height(), 1920);
    EXPECT_FALSE(s.device->network_connected());
}

TEST(DesktopServices, LanguageIsPassedOnAsTheDeviceGivesIt) {
    auto o = options_for(Os::android);
    // Mixed case and an empty region must come through unchanged; the device does not tidy them.
    o.language = "PT-br";
    o.region = "";
    auto s = make_desktop_services(o);
    EXPECT_EQ(s.device->language(), "PT-br");
    EXPECT_EQ(s.device->region(), "");
}

TEST(DesktopServices, WithoutALanguageGivenTheSystemsOrEnglishIsUsed) {
    auto o = options_for(Os::desktop);
    // Empty stands for not given. The answer then depends on the machine the test runs on, so just
    // its presence is checked.
    o.language.clear();
    o.region.clear();
    auto s = make_desktop_services(o);
    EXPECT_FALSE(s.device->language().empty());
}

// --- timing ---

TEST(DesktopServices, RepliesNeverArriveInsideTheCallAndComeAfterTheirDelayInOrder) {
    ScratchFolder dir;
    auto o = options_for(Os::android, dir.path());
    // Three different lengths, so that each arrival below tells which delay was used: from frame 1
    // a plain reply comes at 1 + 3 = 4, the message at 1 + 6 = 7 and the video at 1 + 10 = 11. The
    // question opens when the message closes at 7 and is answered at 7 + 3 = 10.
    o.reply_delay = 3;
    o.advert_frames = 10;
    o.message_frames = 6;
    auto s = make_desktop_services(o);
    FrameClock clock(*s.queue);
    clock.step();  // frame 1
    s.store->register_products(kPacks);
    s.adverts->start(o.config.advert_app_id, o.config.advert_zone_id, "");
    int video = s.adverts->show_rewarded(o.config.advert_zone_id);
    int buy = s.store->purchase("pelgarune_jewel02", "");
    int login = s.game_services->log_in();
    int message = s.dialogs->show_message("Store is not available.");
    int question = s.dialogs->ask_yes_no("Do you want to quit the game?");
    for (int id : {video, buy, login, message, question}) EXPECT_GE(id, 0);
    EXPECT_TRUE(s.queue->advance(1).empty()) << "nothing may arrive in the frame of the call";
    EXPECT_FALSE(s.game_services->logged_in()) << "logged in before the log-in reply arrived";

    clock.run(20);
    EXPECT_EQ(clock.arrived(buy, "store"), 4);
    EXPECT_EQ(clock.arrived(login, "game_services"), 4);
    EXPECT_EQ(clock.arrived(message, "dialog"), 7);
    // The question waits until the message before it has closed.
    EXPECT_EQ(clock.arrived(question, "dialog"), 10);
    EXPECT_EQ(clock.arrived(video, "adverts"), 11);
    EXPECT_TRUE(s.game_services->logged_in());

    // Same frame: in the order posted.
    ASSERT_EQ(clock.arrivals().size(), 5u);
    // Both are due in frame 4, and the purchase was asked for first.
    EXPECT_EQ(clock.arrivals()[0].reply.request, buy);
    EXPECT_EQ(clock.arrivals()[1].reply.request, login);
}

// --- the Android store ---

class AndroidStore : public ::testing::Test {
protected:
    AndroidStore() : s(make_desktop_services(options_for(Os::android))), clock(*s.queue) {}
    // Runs the frames until the request has surely been answered.
    int answered(int request) {
        // If the reply is still missing after ten frames the test is marked failed here but goes
        // on, since a function that returns a value cannot use ASSERT.
        clock.run(10);
        EXPECT_NE(clock.reply_to(request, "store"), nullptr);
        return request;
    }
    // Declared before the clock because members are built in this order and the clock needs the
    // queue in `s`.
    Services s;
    FrameClock clock;
};

TEST_F(AndroidStore, SellsARegisteredPackAndConsumesEachBoughtUnitOnce) {
    s.store->register_products(kPacks);
    int bought = answered(s.store->purchase("pelgarune_jewel04", ""));
    EXPECT_EQ(clock.reply_to(bought)->type, "purchase");
    EXPECT_EQ(clock.text(bought, "status"), "purchased");
    EXPECT_EQ(clock.text(bought, "product"), "pelgarune_jewel04");
    // The reply carries the purchase as a number, which is the key to its details.
    auto details = s.store->purchase_details(static_cast<int>(clock.number(bought, "purchase")));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->status, PurchaseStatus::purchased);
    EXPECT_EQ(details->product, "pelgarune_jewel04");

    int first = answered(s.store->consume("pelgarune_jewel04"));
    EXPECT_EQ(clock.reply_to(first)->type, "consume");
    EXPECT_EQ(clock.text(first, "product"), "pelgarune_jewel04");
    EXPECT_EQ(clock.number(first, "consumed"), 1);
    // The one bought unit is used up by the first consume, so the second finds none and still gets
    // a reply, with 0.
    EXPECT_EQ(clock.number(answered(s.store->consume("pelgarune_jewel04")), "consumed"), 0)
        << "one purchase must credit only once";
    EXPECT_EQ(clock.number(answered(s.store->consume("pelgarune_jewel01")), "consumed"), 0);
}

TEST_F(AndroidStore, ListsEachBoughtUnitUntilItIsConsumed) {
    s.store->register_products(kPacks);
    EXPECT_TRUE(s.store->unconsumed().empty());
    answered(s.store->purchase("pelgarune_jewel02", ""));
    answered(s.store->purchase("pelgarune_jewel02", ""));
    // Two purchases of one product give two entries, and a consume takes away one of them.
    EXPECT_EQ(s.store->unconsumed(), (std::vector<std::string>{"pelgarune_jewel02", "pelgarune_jewel02"}));
    answered(s.store->consume("pelgarune_jewel02"));
    EXPECT_EQ(s.store->unconsumed(), (std::vector<std::string>{"pelgarune_jewel02"}));
}

TEST_F(AndroidStore, RefusesProductsItDoesNotSell) {
    EXPECT_EQ(clock.text(answered(s.store->purchase("pelgarune_jewel01", "")), "status"), "unknown_product")
        << "a pack that was never registered";
    // The other half of the rule: registered, but not in the catalogue of options_for.
    s.store->register_products({{"pelgarune_jewel05", "More", "Consumable"}});
    EXPECT_EQ(clock.text(answered(s.store->purchase("pelgarune_jewel05", "")), "status"), "unknown_product");
    EXPECT_EQ(clock.text(answered(s.store->purchase("", "")), "status"), "unknown_product");
    // No purchase went through, so neither number names one and the result is empty.
    EXPECT_FALSE(s.store->purchase_details(-1));
    EXPECT_FALSE(s.store->purchase_details(99));
}

// --- adverts ---

TEST(DesktopAdverts, AVideoPlaysOnlyAfterStartInItsZoneAndOneAtATime) {
    auto o = options_for(Os::android);
    // Lengths that tell a refusal from a played video: calls made in frame 0 are refused at 0 + 2
    // = 2, and the video ends at 0 + 8 = 8.
    o.advert_frames = 8;
    o.reply_delay = 2;
    auto s = make_desktop_services(o);
    FrameClock clock(*s.queue);
    auto shown = [&](int request) { return clock.number(request, "shown") == 1; };

    int before_start = s.adverts->show_rewarded(o.config.advert_zone_id);
    s.adverts->start("some-other-app", o.config.advert_zone_id, "");
    int wrong_app = s.adverts->show_rewarded(o.config.advert_zone_id);
    s.adverts->start(o.config.advert_app_id, o.config.advert_zone_id, "");
    int wrong_zone = s.adverts->show_rewarded("another-zone");
    int good = s.adverts->show_rewarded(o.config.advert_zone_id);
    // Refused and not put in line: its answer comes at frame 2, well before the running video ends
    // at 8.
    int while_playing = s.adverts->show_rewarded(o.config.advert_zone_id);
    EXPECT_FALSE(s.adverts->available()) << "busy while a video plays";
    clock.run(8);
    EXPECT_FALSE(shown(before_start));
    EXPECT_FALSE(shown(wrong_app));
    EXPECT_FALSE(shown(wrong_zone));
    EXPECT_FALSE(shown(while_playing));
    EXPECT_EQ(clock.arrived(while_playing), 2);
    EXPECT_TRUE(shown(good));
    EXPECT_EQ(clock.arrived(good), 8);
    EXPECT_TRUE(s.adverts->available());
}

TEST(DesktopServices, ConfigurationIdentifiersNeverReachTheLog) {
    ScratchFolder dir;
    auto o = options_for(Os::android, dir.path());
    o.config.advert_app_id = "APP-ID-5f1c";
    o.config.advert_zone_id = "ZONE-ID-77aa";
    o.config.games_app_id = "GAMES-ID-0b3e";
    o.config.android_leaderboard_id = "BOARD-ID-9d2c";
    auto s = make_desktop_services(o);
    FrameClock clock(*s.queue);
    s.adverts->start(o.config.advert_app_id, o.config.advert_zone_id, "");
    s.adverts->show_rewarded(o.config.advert_zone_id);
    s.adverts->available();
    s.game_services->log_in();
    clock.run(5);
    // An empty log would make the loop below pass without checking a line.
    ASSERT_FALSE(s.log->calls().empty());
    for (const auto& c : s.log->calls())
        for (const auto& id : {o.config.advert_app_id, o.config.advert_zone_id, o.config.games_app_id})
            EXPECT_EQ(c.call.find(id), std::string::npos) << c.service << ": " << c.call;
    // The log tells that an app id was set without giving the id.
    EXPECT_EQ(s.log->calls_of("adverts").front(), "start app=configured");
}

// --- the local game service and its record ---

class LocalGameService : public ::testing::Test {
protected:
    // Each call builds new services over the same folder, so a second open reads what the first
    // one wrote.
    Services open() {
        auto s = make_desktop_services(options_for(Os::desktop, dir.path()));
        return s;
    }
    // The reply needs frames to arrive, so the clock is run before the state is checked. A failed
    // ASSERT in here leaves this helper, not the test that calls it.
    static void log_in(Services& s, FrameClock& clock) {
        s.game_services->log_in();
        clock.run(5);
        ASSERT_TRUE(s.game_services->logged_in());
    }
    RecordFile on_disk() const { return RecordFile::parse(slurp(file())); }
    std::filesystem::path file() const { return dir.path() / "game_services.ini"; }
    ScratchFolder dir;
};

TEST_F(LocalGameService, AchievementsAndBestScoresSurviveARestart) {
    {
        // The block ends the first session: these services are destroyed before the folder is
        // opened again below.
        auto s = open();
        FrameClock clock(*s.queue);
        s.game_services->report_achievement("ACH_FOREST_BOSS", 100);  // before log-in: still kept
        log_in(s, clock);
        s.game_services->report_achievement("ACH_CAVE_BOSS", 40);
        s.game_services->report_achievement("ACH_CAVE_BOSS", 25);  // progress never goes back
        int best = s.game_services->post_score("AM_leaderboard", 12345);
        int lower = s.game_services->post_score("AM_leaderboard", 999);
        clock.run(5);
        EXPECT_EQ(clock.text(best, "status"), "ok");
        EXPECT_EQ(clock.text(lower, "status"), "ok");
        // The reply repeats the score just posted, not the best one kept in the record.
        EXPECT_EQ(clock.number(lower, "score"), 999);
    }
    std::map<std::string, std::map<std::string, long long>> want{
        {"achievements", {{"ACH_CAVE_BOSS", 40}, {"ACH_FOREST_BOSS", 100}}},
        {"leaderboards", {{"AM_leaderboard", 12345}}},
    };
    EXPECT_EQ(on_disk().sections, want);
    // No temporary file may be left beside the record once it is written.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game_services.ini.tmp"));

    auto s = open();
    FrameClock clock(*s.queue);
    log_in(s, clock);
    int load = s.game_services->load_leaderboard("AM_leaderboard", 1, 100, 0);
    // A board with no entry still gets a reply, with a count of 0.
    int empty = s.game_services->load_leaderboard("other_board", 1, 100, 0);
    s.game_services->report_achievement("ACH_CAVE_BOSS", 100);
    clock.run(5);
    EXPECT_EQ(clock.number(load, "count"), 1);
    EXPECT_EQ(clock.number(empty, "count"), 0);
    want["achievements"]["ACH_CAVE_BOSS"] = 100;
    EXPECT_EQ(on_disk().sections, want) << "the record read back must be kept, not replaced";
}

TEST_F(LocalGameService, AScoreNeedsALogInAndBadInputIsRefused) {
    auto s = open();
    FrameClock clock(*s.queue);
    int early = s.game_services->post_score("AM_leaderboard", 50);
    clock.run(5);
    EXPECT_EQ(clock.text(early, "status"), "not_logged_in");
    log_in(s, clock);
    // A board name with a line break and a section header could otherwise write lines of its own
    // into the record; the achievement below tries the same with a second entry.
    int bad = s.game_services->post_score("AM leaderboard\n[achievements]", 50);
    s.game_services->report_achievement("ACH_X\nACH_Y=100", 100);
    s.game_services->report_achievement("ACH_NAN", std::nan(""));
    // Progress is held to 100, so a huge number is kept as 100, while the NaN above leaves no
    // entry.
    s.game_services->report_achievement("ACH_HUGE", 1e300);
    clock.run(5);
    EXPECT_EQ(clock.text(bad, "status"), "failed");
    // The whole map is compared, so a refused entry or a leaderboards section would show up here.
    std::map<std::string, std::map<std::string, long long>> want{{"achievements", {{"ACH_HUGE", 100}}}};
    EXPECT_EQ(on_disk().sections, want);
}

TEST_F(LocalGameService, AFailedWriteIsReportedWithItsReasonAndKeepsTheOldRecord) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // services open it.
    std::ofstream(file()) << "[leaderboards]\nAM_leaderboard=10\n";
    ::pelg::test::StorageReports reports;
    auto s = open();
    FrameClock clock(*s.queue);
    log_in(s, clock);
    int post = 0;
    {
        ::pelg::test::FailingWrites full(ENOSPC, "write");
        // The clock runs inside the block as well, so writes put off to a later frame also meet
        // the full disk.
        post = s.game_services->post_score("AM_leaderboard", 20);
        s.game_services->report_achievement("ACH_FOREST_BOSS", 100);
        clock.run(5);
    }
    EXPECT_EQ(clock.text(post, "status"), "failed");
    EXPECT_EQ(slurp(file()), "[leaderboards]\nAM_leaderboard=10\n");
    // Two changes could not be saved, yet the reason is reported once.
    EXPECT_EQ(reports.count({"could not write", "game_services.ini", std::generic_category().message(ENOSPC)}), 1)
        << reports.all();
}

TEST_F(LocalGameService, AnUnreadableRecordIsSetAsideNotWrittenOver) {
    // The s suffix keeps the two zero bytes; a plain literal turned into a string would end at the
    // first. They make the file count as not text, as the report below says.
    const std::string junk = "[achievements]\nACH_OK=100\n\0\0"s;
    {
        std::ofstream out(file(), std::ios::binary);
        out << junk;
    }
    ::pelg::test::StorageReports reports;
    auto s = open();
    FrameClock clock(*s.queue);
    log_in(s, clock);
    s.game_services->report_achievement("ACH_NEW", 100);
    clock.run(1);
    std::filesystem::path aside;
    // The ending of the new name is not known here, so the folder is searched for the prefix;
    // find() == 0 means the name starts with it.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("game_services.ini.unreadable-") == 0) aside = e.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(slurp(aside), junk);
    EXPECT_EQ(on_disk().sections.at("achievements").count("ACH_NEW"), 1u);
    EXPECT_EQ(reports.count({"could not be read", "not text", "kept as"}), 1) << reports.all();
}

TEST_F(LocalGameService, ASecondCopyOfTheGameDoesNotWriteTheRecord) {
    std::ofstream(file()) << "[leaderboards]\nAM_leaderboard=10\n";
    block_writes_to(dir.path(), "another copy of the game is using it");
    auto s = open();
    FrameClock clock(*s.queue);
    log_in(s, clock);
    s.game_services->report_achievement("ACH_NEW", 100);
    clock.run(1);
    // The block was set on the folder and not on `s`, so it is lifted by hand for the tests that
    // follow.
    unblock_writes();
    EXPECT_EQ(slurp(file()), "[leaderboards]\nAM_leaderboard=10\n");
}

TEST_F(LocalGameService, ADamagedRecordKeepsItsReadableLines) {
    // There is no zero byte here, so the file is read line by line and not set aside. AM=5 stands
    // under a header without its closing bracket and is dropped, not counted as an achievement.
    std::ofstream(file()) << "[achievements]\nACH_OK=100\n\x01\x02garbage\xff\n[leaderboards\nAM=5\n";
    auto s = open();
    FrameClock clock(*s.queue);
    log_in(s, clock);
    s.game_services->report_achievement("ACH_NEW", 100);
    clock.run(1);
    std::map<std::string, std::map<std::string, long long>> want{{"achievements", {{"ACH_NEW", 100}, {"ACH_OK", 100}}}};
    EXPECT_EQ(on_disk().sections, want);
}

TEST(DesktopGameServicesWithoutDataFolder, WorkInMemory) {
    // With no folder there is no record file, yet a score can be posted all the same.
    auto s = make_desktop_services(options_for(Os::desktop));
    FrameClock clock(*s.queue);
    s.game_services->log_in();
    clock.run(5);
    int post = s.game_services->post_score("AM_leaderboard", 1);
    clock.run(5);
    EXPECT_EQ(clock.text(post, "status"), "ok");
}

// --- share ---

class DesktopShareTest : public ::testing::Test {
protected:
    DesktopShareTest() : s(make_desktop_services(options_for(Os::android, dir.path()))), clock(*s.queue) {}
    void write(const std::filesystem::path& rel, const std::string& bytes) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel, std::ios::binary) << bytes;
    }
    // The order matters: the services take the folder's path and the clock the queue in `s`, and
    // members are built from top to bottom.
    ScratchFolder dir;
    Services s;
    FrameClock clock;
};

TEST_F(DesktopShareTest, WritesPictureAndTextIntoTheShareFolderAndFinishesOnce) {
    // The length is given because of the zero bytes, where a plain literal would end: 8 bytes of
    // signature, 2 zeros and 7 letters make 17.
    const std::string png("\x89PNG\r\n\x1a\n\0\0picture", 17);
    write("screenshot_results.png", png);
    s.share->begin();
    EXPECT_TRUE(s.share->attach_picture("screenshot_results.png"));
    s.share->attach_text("I've scored 1234 points in @Pelgarune! Can you beat that?");
    s.share->attach_link("https://example.invalid/pelgarune");
    s.share->set_target(kShareTwitter);
    ASSERT_TRUE(s.share->launch());
    EXPECT_FALSE(s.share->finished()) << "finished inside the launch";

    int finished = 0;
    // finished() answers true once for a share and then false again, so ten frames must count one.
    for (int i = 0; i < 10; ++i) {
        clock.step();
        if (s.share->finished()) ++finished;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(s.share->completed());
    EXPECT_EQ(s.share->target(), kShareTwitter);
    EXPECT_EQ(s.share->target_name(), "Twitter");
    EXPECT_EQ(slurp(dir.path() / "share" / "screenshot_results.png"), png);
    auto text = slurp(dir.path() / "share" / "share.txt");
    EXPECT_NE(text.find("I've scored 1234 points in @Pelgarune! Can you beat that?"), std::string::npos);
    EXPECT_NE(text.find("https://example.invalid/pelgarune"), std::string::npos);
}

TEST_F(DesktopShareTest, EachLaunchedShareFinishesOnceInOrder) {
    // Both shares are launched before a frame passes. Each true from finished() moves target() and
    // target_name() on to the next share in the order of launch, which is why the checks below
    // alternate.
    for (int target : {kShareFacebook, 7}) {
        s.share->begin();
        s.share->attach_text("hi");
        s.share->set_target(target);
        ASSERT_TRUE(s.share->launch());
    }
    clock.run(10);
    ASSERT_TRUE(s.share->finished());
    EXPECT_EQ(s.share->target(), kShareFacebook);
    EXPECT_EQ(s.share->target_name(), "Facebook");
    ASSERT_TRUE(s.share->finished());
    EXPECT_EQ(s.share->target(), 7);
    EXPECT_EQ(s.share->target_name(), "Share folder") << "a target without a name of its own";
    EXPECT_FALSE(s.share->finished());
}

TEST_F(DesktopShareTest, RefusesPicturesThatAreNotPlainFiles) {
    write("pics/card.png", "png");
    std::filesystem::create_directories(dir.path() / "afolder");
    // The link leads to a picture that is accepted under its own name below; being a link is what
    // gets it refused.
    std::filesystem::create_symlink(dir.path() / "pics/card.png", dir.path() / "link.png");
    s.share->begin();
    EXPECT_FALSE(s.share->attach_picture(""));
    EXPECT_FALSE(s.share->attach_picture("missing.png"));
    EXPECT_FALSE(s.share->attach_picture("afolder"));
    EXPECT_FALSE(s.share->attach_picture("link.png"));
    EXPECT_FALSE(s.share->attach_picture("/dev/null"));
    // A picture deeper down is copied by its own name into the share folder, nowhere else.
    EXPECT_TRUE(s.share->attach_picture("pics/card.png"));
    ASSERT_TRUE(s.share->launch());
    EXPECT_EQ(slurp(dir.path() / "share" / "card.png"), "png");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "share" / "pics"));
}

TEST_F(DesktopShareTest, ALaunchThatCannotStartAnswersFalse) {
    EXPECT_FALSE(s.share->launch()) << "nothing begun";
    s.share->begin();
    EXPECT_FALSE(s.share->launch()) << "nothing attached";
    // Text attached with no share begun is not kept for later, so the launch still has nothing to
    // send.
    s.share->attach_text("too late");
    EXPECT_FALSE(s.share->launch()) << "a share that did not start is over: the next one begins anew";
    s.share->begin();
    s.share->attach_text("once");
    EXPECT_TRUE(s.share->launch());
    EXPECT_FALSE(s.share->launch()) << "a launched share is not launched again";
    s.share->attach_text("no begin");
    EXPECT_FALSE(s.share->launch());

    auto nowhere = make_desktop_services(options_for(Os::android));
    nowhere.share->begin();
    nowhere.share->attach_text("x");
    EXPECT_FALSE(nowhere.share->launch()) << "without a data folder there is nowhere to share to";
}

// --- haptics ---

TEST(DesktopHaptics, EveryEffectIsLoggedWithItsFrame) {
    auto s = make_desktop_services(options_for(Os::android));
    FrameClock clock(*s.queue);
    s.haptics->play(1);
    clock.run(3);
    s.haptics->play(22);
    s.haptics->play(17);
    // Each event is the frame and the effect: effect 1 was played before the clock moved, so at
    // frame 0, and the other two in frame 3 in the order of the calls.
    EXPECT_EQ(s.haptics->played(), (std::vector<HapticEvent>{{0, 1}, {3, 22}, {3, 17}}));
    EXPECT_EQ(s.log->calls_of("haptics"), (std::vector<std::string>{"play 1", "play 22", "play 17"}));
}

}  // namespace
}  // namespace pelg::services::test
