// What the stand-ins keep on disk and what they serve: bounded JSON-lines files, the notification schedule
// across runs, remote values from a file with defaults for absent keys, and secrets that never reach a log or
// a file.

#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "engine/base/log.h"
#include "outside_fixture.h"

namespace outside {
namespace {

// A newline at the end of the file adds no empty entry, and a file that cannot be opened gives an
// empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLines, FilesStayWithinTheirLimitAndKeepTheLatestLines) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "analytics.jsonl";
  // Small enough to force old lines out: the parameters alone take over 50 bytes an event, so 200
  // events need more than 10,000 bytes, while the two files may hold 2,000 together.
  constexpr uintmax_t kLimit = 1000;
  {
    AnalyticsStandIn analytics(file, kLimit);
    for (int i = 0; i < 200; ++i) {
      analytics.LogEvent("LEVEL_START", {{"game_level", i}, {"skin", "red"}, {"value", 0.5}});
    }
    analytics.LogEvent("LOADING_FINISH");
    // The counts cover every event logged by that name, including those whose lines no longer fit
    // on disk.
    EXPECT_EQ(analytics.sent("LEVEL_START"), 200);
    EXPECT_EQ(analytics.sent("LOADING_FINISH"), 1);
    EXPECT_EQ(analytics.sent("NEVER"), 0);
  }
  // Earlier lines move to this second file, and the limit holds for each file separately.
  const std::filesystem::path older = folder.path() / "analytics.1.jsonl";
  EXPECT_LE(std::filesystem::file_size(file), kLimit);
  EXPECT_LE(std::filesystem::file_size(older), kLimit);
  const auto lines = Lines(file);
  // The checks below read the last two lines, so both must be in the current file.
  ASSERT_GE(lines.size(), 2u);
  const auto last = nlohmann::json::parse(lines.back());
  EXPECT_EQ(last["event"], "LOADING_FINISH");
  EXPECT_FALSE(last.contains("parameters"));
  // Parameters keep their order and kinds.
  EXPECT_NE(lines[lines.size() - 2].find(R"("parameters":{"game_level":199,"skin":"red","value":0.5})"),
            std::string::npos)
      << lines[lines.size() - 2];

  // A later run goes on where the file stands, within the same limit.
  AnalyticsStandIn again(file, kLimit);
  // At 30 bytes or more an event, 50 events pass 1,000 bytes, so the file must turn over at least
  // once more in this run.
  for (int i = 0; i < 50; ++i) again.LogEvent("COMPLETE_LEVEL", {{"game_level", i}});
  EXPECT_LE(std::filesystem::file_size(file), kLimit);
  EXPECT_LE(std::filesystem::file_size(older), kLimit);
}

TEST(Notifications, TheScheduleOutlivesTheRunAndTellsEachIdsStatus) {
  TempFolder folder;
  // Fixes the clock at 19:30 on 31 January, so that which times are past and which are ahead does
  // not depend on the day the test runs.
  engine::Clock::FixStart(engine::DateTime{2026, 1, 31, 19, 30, 0, 31});
  // First due at 18:00, already 90 minutes ago, and repeating every 86,400 s, which is one day.
  const LocalNotification daily{"Continue your journey", "Let's play", "evening",
                                engine::DateTime{2026, 1, 31, 18, 0, 0, 31}, 86400};
  {
    // The scope ends the first run; the second object has only the folder to learn the schedule
    // from.
    LocalNotificationsStandIn notifications(folder.path());
    EXPECT_EQ(notifications.Status(1000), NotificationStatus::Unknown);
    notifications.RegisterChannel({"evening", "Evening", "Generic notifications", 3});
    notifications.Send(daily, 1000);
    // An interval of 0 means no repeat. Noon has passed by the fixed clock, while the next one, at
    // 9:00 on 1 February, is still ahead.
    notifications.Send({"Once", "", "evening", engine::DateTime{2026, 1, 31, 12, 0, 0, 31}, 0}, 7);
    notifications.Send({"Later", "", "evening", engine::DateTime{2026, 2, 1, 9, 0, 0, 32}, 0}, 8);
  }
  LocalNotificationsStandIn later(folder.path());
  EXPECT_EQ(later.Status(1000), NotificationStatus::Scheduled);  // repeating: due again tomorrow
  // Nobody marked it delivered: the status follows from a single firing time that has passed.
  EXPECT_EQ(later.Status(7), NotificationStatus::Delivered);
  EXPECT_EQ(later.Status(8), NotificationStatus::Scheduled);
  EXPECT_EQ(later.Status(9), NotificationStatus::Unknown);
  later.Cancel(8);
  // A cancelled id reads the same as one that was never sent, such as 9.
  EXPECT_EQ(later.Status(8), NotificationStatus::Unknown);
  const auto lines = Lines(folder.path() / "notifications.jsonl");
  ASSERT_EQ(lines.size(), 5u);  // a channel, three sends, a cancel
  EXPECT_NE(lines[1].find(R"("fire":"2026-01-31T18:00:00","repeat_seconds":86400)"), std::string::npos)
      << lines[1];
}

TEST_F(OutsideTest, RemoteValuesComeFromTheFileAndDefaultsServeAbsentKeys) {
  settings.remoteSource = (folder.path() / "remote.json").string();
  // Mixes numbers, booleans, text with spaces, a nested object and text that is no number, since
  // each kind is read back differently.
  std::ofstream(settings.remoteSource) << R"({"SHOW_INTER_AT_LEVEL": 4, "FORCE_PLAY_BEGIN": false,
    "LEVELS_SHOW_RATE_US": " 3,7 ", "TIME_DELAY_SHOW_INTER": {"data": [{"level_start": 1, "time": 30}]},
    "BIG": 4294967301, "NOT_A_NUMBER": "12a"})";
  RemoteConfigBackend& remote = *Make().remoteConfig;
  remote.SetDefaults({{"SHOW_INTER_AT_LEVEL", int64_t{1}},
                      {"NOT_BACK_TO_MAIN", int64_t{2}},
                      {"SHOW_ADS_BANNER", true},
                      {"LEVELS_SHOW_SHOP_BOOSTER", std::string("6,9")}});
  EXPECT_EQ(remote.Int64("SHOW_INTER_AT_LEVEL"), 1);  // the default until a fetch is activated
  remote.Fetch(0, [&](const FetchResult& r) { EXPECT_TRUE(r.ok) << r.error; });
  Frame();
  // A finished fetch alone changes nothing for readers; the new values count only from Activate
  // on.
  EXPECT_EQ(remote.Int64("SHOW_INTER_AT_LEVEL"), 1);
  bool activated = false;
  remote.Activate([&](bool a) { activated = a; });
  Frame();
  ASSERT_TRUE(activated);

  EXPECT_EQ(remote.Int64("SHOW_INTER_AT_LEVEL"), 4);
  EXPECT_EQ(remote.Bool("FORCE_PLAY_BEGIN"), false);
  EXPECT_EQ(remote.Text("LEVELS_SHOW_RATE_US"), " 3,7 ");
  // A nested object is served as JSON text, which the reader parses for itself.
  EXPECT_EQ(nlohmann::json::parse(remote.Text("TIME_DELAY_SHOW_INTER"))["data"][0]["time"], 30);
  // 4294967301 is 2^32 + 5, so a value cut to 32 bits would read as 5.
  EXPECT_EQ(remote.Int64("BIG"), int64_t{4294967301});
  // A key that is present but does not convert gives no value, unlike an absent key, which gives 0
  // or false.
  EXPECT_EQ(remote.Int64("NOT_A_NUMBER"), std::nullopt);
  EXPECT_EQ(remote.Bool("NOT_A_NUMBER"), std::nullopt);
  // Absent keys: the defaults, else no value for any name at all.
  EXPECT_EQ(remote.Int64("NOT_BACK_TO_MAIN"), 2);
  EXPECT_EQ(remote.Bool("SHOW_ADS_BANNER"), true);
  EXPECT_EQ(remote.Text("LEVELS_SHOW_SHOP_BOOSTER"), "6,9");
  // Static marks a key with neither a fetched value nor a default; it reads as empty text, 0 and
  // false.
  EXPECT_EQ(remote.Value("NOWHERE").source, ValueSource::Static);
  EXPECT_EQ(remote.Text("NOWHERE"), "");
  EXPECT_EQ(remote.Int64("NOWHERE"), 0);
  EXPECT_EQ(remote.Bool("NOWHERE"), false);

  // Within the cache expiry the last fetch serves, and there is nothing new to activate.
  remote.Fetch(3600, [&](const FetchResult& r) { EXPECT_TRUE(r.fromCache); });
  // `activated` is still true from the first activation, so finding it false below also proves
  // that this callback ran.
  remote.Activate([&](bool a) { activated = a; });
  Frame();
  EXPECT_FALSE(activated);
}

// One recognisable word stands in every key, host and address; the services are then used with
// them, and the captured log and the written files are searched for it.
TEST_F(OutsideTest, KeysHostsAndAddressesNeverReachTheLogOrTheFiles) {
  const std::string secret = "zq-secret-7731";
  std::ofstream(folder.path() / "settings.yaml")
      << "remote.source: https://" << secret << ".example/values.json\n"
      << "ads.key_android: " << secret << "\nads.key_ios: " << secret << "\nads.app_open_unit: " << secret
      << "\nattribution.dev_key: " << secret << "\nattribution.app_id: " << secret
      << "\nattribution.host: " << secret << "\nstore.host: " << secret << "\nstore.app_id: " << secret
      << "\n";
  app::Settings file;
  std::string error;
  ASSERT_TRUE(file.Load(folder.path() / "settings.yaml", error)) << error;
  settings = file.Outside(folder.path());
  // Makes sure the word really got from the file into the keys; otherwise the searches below would
  // pass with nothing to find.
  EXPECT_EQ(settings.keys.adsAndroid.reveal(), secret);
  EXPECT_EQ(settings.keys.applicationId.reveal(), secret);

  std::string log;
  engine::SetLogLevel(engine::LogLevel::Debug);
  engine::SetLogSink([&](engine::LogLevel, std::string_view line) { (log += line) += '\n'; });
  Services& s = Make();
  const Keys& k = s.keys;
  s.ads->Init(k.adsAndroid, {AdFormat::RewardedVideo});
  s.appOpen->Start({});
  s.appOpen->Load(k.appOpenUnit, {});
  s.attribution->SetHost(Secret(), k.attributionHost);
  s.attribution->Init(k.attributionDevKey, k.attributionAppId, true);
  s.attribution->Start();
  s.attribution->SendEvent("LEVEL_START", {{"game_level", "3"}});
  // Sends the received conversion text back into the log, one more way a key could get there.
  s.attribution->conversionData.Add([&](const std::string& text) { s.attribution->Log("conversion", text); });
  // The source is a web address here and the fetch is expected to fail, because an error message
  // is a likely place for the address to appear.
  s.remoteConfig->Fetch(0, [](const FetchResult& r) { EXPECT_FALSE(r.ok); });
  s.links->Open(Secret("https://" + k.storeHost.reveal() + "/page?id=" + k.applicationId.reveal()));
  s.push->tokenReceived.Add([&](const Secret& token) { EXPECT_FALSE(token.empty()); });
  s.push->Connect();
  Frames(0.2f);
  // The sink writes to the local `log`, so it is removed before that string goes; the level is put
  // back for the tests that follow.
  engine::SetLogSink(nullptr);
  engine::SetLogLevel(engine::LogLevel::Warning);

  // Shows that the log was really captured, as an empty one would pass the next check.
  EXPECT_NE(log.find("remote values"), std::string::npos)
      << log;  // the failed fetch was logged, without where
  EXPECT_EQ(log.find(secret), std::string::npos) << log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    // The settings file is left out because the test itself wrote the word there.
    if (!entry.is_regular_file() || entry.path().filename() == "settings.yaml") continue;
    std::ifstream in(entry.path());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(secret), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace outside
