// What the program does with each damaged or unusable input, run for real:
// every case starts the game headless on a prepared data folder (and, where
// the case needs it, a folder of damaged assets searched first), then checks
// the exit status, what the game said on the console and in its log, and that
// the player's data is still there (or kept as a copy beside it).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "persistence/pot_record.h"
#include "persistence/pot_xml.h"
#include "persistence/thumbnail.h"
#include "platform/render/image.h"
#include "platform/store/prefs.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

namespace fs = std::filesystem;

// The exit statuses the program documents (docs/reliability.md).
constexpr int kOk = 0, kBackend = 1, kContent = 2, kDataInUse = 3, kUnsaved = 4;

// One launch of the game with its own folders. dir must stay the first member: data, assets and
// config are built from it, and it is destroyed after them.
struct GameRun {
  TempDir dir;
  fs::path data = dir / "data";
  fs::path assets = dir / "assets";  // searched before the game's own
  fs::path config = dir / "config";
  std::vector<std::string> args;
  std::string shellPrefix;  // e.g. a file size limit for the game alone
  bool logFile = true;
  int status = -1;
  std::string output;  // console, both streams
  std::string log;

  fs::path store() const { return data / "prefs.sqlite"; }

  void writeAsset(const std::string& relative, const std::string& text) {
    fs::create_directories((assets / relative).parent_path());
    spit(assets / relative, text);
  }

  void start(int frames = 40) {
    fs::create_directories(data);
    fs::create_directories(config / "glazely");
    // shellPrefix is glued on in front, so it has to end with its own separator. exec replaces the
    // shell with the game, so the status read below is the game's own. XDG_CONFIG_HOME points
    // settings at the temporary folder, away from those of the user running the tests.
    std::string cmd = shellPrefix + "XDG_CONFIG_HOME='" + config.string() + "' exec " + GLZ_APP_BINARY +
                      " --headless --render none --size 180x320 --fixed-dt 0.05 --seed 3 --frames " +
                      std::to_string(frames) + " --data-dir '" + data.string() + "' --assets '" + assets.string() +
                      "'" + (logFile ? " --log-file '" + (dir / "log.txt").string() + "'" : std::string());
    // Added last, so a case can repeat a flag given above, as with "--render all" after "--render
    // none". The shell splits these words, so a path among them needs its own quotes.
    for (const std::string& a : args) cmd += " " + a;
    cmd += " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    // A fatal failure only leaves start; status then stays -1, which no case expects.
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
    const int raw = pclose(pipe);
    // A death by signal becomes 128 plus its number, for example 139 for signal 11, so a crash
    // cannot be taken for one of the documented statuses 0 to 4.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    log = slurp(dir / "log.txt");
  }
};

// The player's data every case starts from: coins, one collection pot and
// the counter past it.
void writePlayersStore(const fs::path& file) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(Prefs::open(file));
  Prefs::SetInt("Kapucha", 120);
  Prefs::SetInt("SaveID", 1);
  Prefs::SetString("Dzban0", toXml(DzbanekSave{}));
  // Closed before the game starts, so that this process no longer has the store open when the game
  // opens it.
  Prefs::close();
}

// Closes whatever store is still open before opening this one. -1 stands both for a store that
// does not open and for a missing key.
int storedInt(const fs::path& file, const char* key) {
  Prefs::close();
  if (!Prefs::open(file)) return -1;
  const int v = Prefs::GetInt(key, -1);
  Prefs::close();
  return v;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One damaged input and what is expected of it. The test calls prepare, runs the game, then calls
// release, checks status and said, and calls kept last, so kept may open a store that release has
// let go.
struct Case {
  const char* name;
  std::function<void(GameRun&)> prepare;
  int status;
  std::vector<std::string> said;  // on the console (the headless screen) and in the log
  std::function<void(GameRun&)> kept;  // the player's data afterwards
  std::function<void(GameRun&)> release = [](GameRun&) {};
};

// 120 is what writePlayersStore put in, so this also proves that the store still opens.
void coinsKept(GameRun& r) { EXPECT_EQ(storedInt(r.store(), "Kapucha"), 120); }

// Held by the test while the game runs: a second game's lock, or another
// program's hold on the store.
int heldLock = -1;
sqlite3* heldStore = nullptr;

// Set by prepare and compared in kept. The cases share it, which works because they run one after
// another within a process.
std::string storeBytesBefore;

const Case kCases[] = {
    {"FreshDataFolder", [](GameRun&) {}, kOk, {}, [](GameRun& r) { EXPECT_TRUE(fs::exists(r.store())); }},

    {"StoreIsNotADatabase",
     [](GameRun& r) {
       // start creates the data folder only after prepare has run, so a case that puts a file
       // there makes the folder itself.
       fs::create_directories(r.data);
       spit(r.store(), "this was never a store");
     },
     kOk, {"could not be read", "moved it to"},
     [](GameRun& r) {
       // The copy's name is matched by its beginning only, as its ending is not fixed here; the
       // content must be the same to the byte.
       bool copy = false;
       for (const auto& e : fs::directory_iterator(r.data))
         if (contains(e.path().filename().string(), "prefs.sqlite.damaged-"))
           copy |= slurp(e.path()) == "this was never a store";
       EXPECT_TRUE(copy) << "the damaged store is kept as it was";
     }},

    {"AnotherCopyIsRunning",
     [](GameRun& r) {
       writePlayersStore(r.store());
       storeBytesBefore = slurp(r.store());
       // A flock lock belongs to the open file, so it lasts until release closes this descriptor.
       // O_CLOEXEC keeps the descriptor from being passed on to the game.
       heldLock = ::open((r.data / "glazely.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
       ASSERT_EQ(flock(heldLock, LOCK_EX | LOCK_NB), 0);
     },
     kDataInUse, {"already running"},
     [](GameRun& r) {
       EXPECT_EQ(slurp(r.store()), storeBytesBefore) << "the store is not touched";
       // SQLite's write-ahead log beside the store would be a sign that the game had opened it.
       EXPECT_FALSE(fs::exists(r.store().string() + "-wal"));
     },
     [](GameRun&) { ::close(heldLock); }},

    {"StoreLockedByAnotherProgram",
     [](GameRun& r) {
       writePlayersStore(r.store());
       // Read before the lock is taken: closing a descriptor of a file drops the process's POSIX
       // locks on it, and SQLite's locks on Unix are of that kind.
       storeBytesBefore = slurp(r.store());
       ASSERT_EQ(sqlite3_open(r.store().c_str(), &heldStore), SQLITE_OK);
       // The transaction stays open for the whole run. The locking mode matters if the store is in
       // WAL mode, where an exclusive transaction alone still lets others read.
       ASSERT_EQ(sqlite3_exec(heldStore, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                 SQLITE_OK);
     },
     kDataInUse, {"is in use by another program"},
     [](GameRun& r) {
       // Closing rolls the open transaction back and frees the lock, which coinsKept needs before
       // it can open the store.
       sqlite3_close(heldStore);
       EXPECT_EQ(slurp(r.store()), storeBytesBefore);
       coinsKept(r);
     }},

    {"StoreCannotBeWritten",
     [](GameRun& r) {
       // Written before any limit applies, as the limit is set only in the game's shell. There 16
       // blocks of 512 bytes make 8192. Ignoring XFSZ carries over exec, so a write past the limit
       // fails with an error the game can report instead of killing it.
       writePlayersStore(r.store());
       // No file of the game may grow past 8 KiB (the console goes to a pipe).
       r.shellPrefix = "trap '' XFSZ; ulimit -f 16; ";
       r.logFile = false;  // it could not grow either
     },
     kUnsaved, {"could not write changes", "Notice: progress cannot be saved", "could not save"}, coinsKept},

    {"StoredValuesOutOfRange",
     [](GameRun& r) {
       writePlayersStore(r.store());
       ASSERT_TRUE(Prefs::open(r.store()));
       // The largest 32-bit int: counting one further from it would overflow.
       Prefs::SetInt("SaveID", 2147483647);
       Prefs::SetInt("max_mail", -3);
       Prefs::close();
     },
     kOk, {"Stored \"max_mail\" = -3 is outside"},
     [](GameRun& r) {
       coinsKept(r);
       ASSERT_TRUE(Prefs::open(r.store()));
       EXPECT_TRUE(Prefs::HasKey("Dzban0"));
       EXPECT_EQ(Prefs::GetInt("SaveID"), 2147483647) << "read held to its range, never rewritten";
       Prefs::close();
     }},

    {"WorkingPotDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       ASSERT_TRUE(Prefs::open(r.store()));
       // Cut off inside the first vector, with no element closed. The same text is looked for in
       // the kept copy below, so the two must change together.
       Prefs::SetString("TempDzban", "<DzbanekSave><Skale><Vector3><x>1");
       Prefs::SetInt("QuitWasOK", 1);
       Prefs::SetInt("GameVersion", 1);
       Prefs::close();
     },
     kOk, {"Pot record under key \"TempDzban\" could not be read"},
     [](GameRun& r) {
       // Fatal, because iterating over a folder that does not exist would throw.
       ASSERT_TRUE(fs::exists(r.data / "damaged"));
       bool copy = false;
       for (const auto& e : fs::directory_iterator(r.data / "damaged"))
         copy |= slurp(e.path()) == "<DzbanekSave><Skale><Vector3><x>1";
       EXPECT_TRUE(copy) << "the damaged record is kept in the data folder";
       coinsKept(r);
     }},

    {"CollectionPotWithoutItsPicture",
     [](GameRun& r) {
       // Stored, then stopped before the studio took its photo.
       writePlayersStore(r.store());
       // Replaces the default pot from writePlayersStore with one that has a shape and a reddish
       // colour, so the check for a drawn picture has something other than black to find.
       DzbanekSave vase;
       vase.height = 0.7f;
       vase.Skale = {{1.1f, 1, 1.1f}, {1.4f, 1, 1.4f}, {1.6f, 1, 1.6f}, {1.2f, 1, 1.2f},
                     {0.7f, 1, 0.7f}, {0.6f, 1, 0.6f}, {0.8f, 1, 0.8f}};
       vase.save_farby = std::vector<glm::vec4>(32, glm::vec4(0.75f, 0.2f, 0.1f, 1));
       ASSERT_TRUE(Prefs::open(r.store()));
       Prefs::SetString("Dzban0", toXml(vase));
       Prefs::close();
       r.args = {"--render", "all"};
     },
     kOk, {"collection pot(s) without a picture", "pot 0 has its picture again"},
     [](GameRun& r) {
       coinsKept(r);
       std::vector<uint8_t> png;
       ASSERT_TRUE(readFileBytes((r.data / "Dzban0.png").string(), png));
       ThumbnailImage image;
       std::string error;
       ASSERT_TRUE(decodePng(png, image, error)) << error;
       EXPECT_EQ(image.width, 256);
       bool drawn = false;
       // Four bytes per pixel, of which the alpha is left out: an opaque but wholly black picture
       // still counts as not drawn.
       for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) drawn |= image.rgba[i] || image.rgba[i + 1] || image.rgba[i + 2];
       EXPECT_TRUE(drawn) << "the picture shows the pot";
     }},
    {"PictureOfAPotStoppedTheGameBefore",
     [](GameRun& r) {
       writePlayersStore(r.store());
       ASSERT_TRUE(Prefs::open(r.store()));
       // The mark a run leaves when it ends while drawing pot 0. The next run is expected to
       // remove it and to note the pot under "Thumbnails Not Mended" as the text "0".
       Prefs::SetInt("Mending Thumbnail", 0);
       Prefs::close();
       r.args = {"--render", "all"};
     },
     kOk, {"stopped while it drew the picture of pot 0"},
     [](GameRun& r) {
       coinsKept(r);
       EXPECT_FALSE(fs::exists(r.data / "Dzban0.png")) << "not tried again";
       ASSERT_TRUE(Prefs::open(r.store()));
       EXPECT_TRUE(Prefs::HasKey("Dzban0")) << "the pot itself stays in the collection";
       EXPECT_EQ(Prefs::GetString("Thumbnails Not Mended"), "0");
       EXPECT_FALSE(Prefs::HasKey("Mending Thumbnail"));
       Prefs::close();
     }},

    {"SettingsFileDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       fs::create_directories(r.config / "glazely");
       // The value after the colon is missing, so the file is not valid JSON; the game is still
       // expected to run to the end and exit with 0.
       spit(r.config / "glazely" / "settings.json", "{\"portal.base_url\": ");
     },
     kOk, {"settings.json"}, coinsKept},

    {"LocalisationTableDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       r.writeAsset("_localization/loc_PL.json", "[1, 2");
       // The damaged table is the Polish one, so the game has to start in that language to need
       // it.
       r.args = {"--set", "start_language=Polish"};
     },
     kOk, {"loc_PL"}, coinsKept},

    {"InputScriptDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       // "play.input:1" below is the script's name with the number of the bad line, so this line
       // must stay the first.
       spit(r.dir / "play.input", "0.5 tap here\n");
       r.args = {"--input-script", "'" + (r.dir / "play.input").string() + "'"};
     },
     kBackend, {"play.input:1"}, coinsKept},

    {"WorkshopSceneDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       // Valid JSON with text in a field that cannot take it, so the message can name the object
       // and the field; the next case breaks the JSON itself and only the file can be named.
       r.writeAsset("scenes/Glazely.json",
                    "{\"objects\": [{\"name\": \"Broken Wheel\", \"components\": "
                    "[{\"type\": \"PotterWheel\", \"PredkoscObrotu\": \"fast\"}]}]}");
     },
     kContent,
     {"scenes/Glazely.json: object 'Broken Wheel': field 'PredkoscObrotu'", "Glazely cannot go on"},
     coinsKept},

    {"WorkshopSceneNotJson",
     [](GameRun& r) {
       writePlayersStore(r.store());
       r.writeAsset("scenes/Glazely.json", "{\"objects\": [");
     },
     kContent, {"scenes/Glazely.json: not valid JSON", "Glazely cannot go on"}, coinsKept},

    {"PrefabDamaged",
     [](GameRun& r) {
       writePlayersStore(r.store());
       r.writeAsset("prefabs/ui/caption.json",
                    "{\"object\": {\"name\": \"Caption\", \"components\": [{\"type\": \"NoSuchComponent\"}]}}");
     },
     kContent, {"prefabs/ui/caption.json", "NoSuchComponent", "Glazely cannot go on"}, coinsKept},

    {"SceneMissing",
     [](GameRun& r) {
       writePlayersStore(r.store());
       r.args = {"--scene", "Nowhere"};
     },
     kContent, {"no file scenes/Nowhere.json", "Glazely cannot go on"}, coinsKept},

    {"ShaderDoesNotCompile",
     [](GameRun& r) {
       writePlayersStore(r.store());
       r.writeAsset("shaders/unlit.glsl", "this is not GLSL at all;\n");
       // The shader has to be compiled for the error to appear, so this case does not run with
       // rendering off.
       r.args = {"--render", "all"};
     },
     kContent, {"Shader '", "does not compile", "Glazely cannot go on"}, coinsKept},
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamagedInput : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedInput, StartsOrStopsWithItsReasonAndKeepsThePlayersData) {
  const Case& c = GetParam();
  GameRun run;
  c.prepare(run);
  // An ASSERT inside prepare returns only from that function, so the test has to ask for the
  // failure itself before it starts the game.
  if (HasFatalFailure()) return;
  run.start();
  c.release(run);
  EXPECT_EQ(run.status, c.status) << run.output;
  for (const std::string& text : c.said) {
    EXPECT_TRUE(contains(run.output, text)) << "console lacks \"" << text << "\":\n" << run.output;
    EXPECT_TRUE(contains(run.log, text) || !run.logFile) << "log lacks \"" << text << "\"";
  }
  // AddressSanitizer exits with 1 by default, the same number as kBackend, so the status alone
  // could not tell its report from an expected stop.
  EXPECT_FALSE(contains(run.output, "AddressSanitizer"));
  c.kept(run);
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glz::test
