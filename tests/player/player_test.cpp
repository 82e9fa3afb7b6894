/*
 * Runs the built player as a separate process and judges it by its exit status, its error output
 * and a screenshot. The fixture packs a scene into a bundle and writes the settings that name it,
 * Run starts a shell script around the player, and Shot and Errors read what it left behind. Input
 * comes either from xdotool in a virtual X display or from a script file that the player reads.
 * The scenes are built so that a few pixels tell whether a control has worked.
 */
#include <sys/wait.h>

#include <chrono>

#include "engine/assets/asset_bundle.h"
#include "engine/base/text.h"
#include "engine/gfx/texture.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

/// Blue, with a button in the upper right corner that takes the red square in the lower left one away.
constexpr char kScene[] = R"(
objects:
  - components: [Camera: {background: blue}]
  - rect: {}
    components: [Canvas, GraphicRaycaster]
    children:
      - name: Square
        rect: {anchor: [0, 0], sizeDelta: [40, 40]}
        components: [Image: {color: red}]
      - rect: {anchor: [1, 1], sizeDelta: [40, 40]}
        components:
          - Image
          - Button: {onClick: {target: $Square, call: SetActive, with: [false]}}
)";

class Player : public EngineTest {
 protected:
  Player() {
    WriteFile("data/start.ab", AsText(AssetBundle::Pack({{"Scenes/Test.scene", ToBytes(kScene)}})));
    WriteFile("settings.yaml", "{startScene: Test, startBundle: start.ab}");
  }

  /// Runs a shell script in the test's folder, in which `play` is the player with its folders and settings.
  int Run(std::string_view script, std::string_view wrapper = "") {
    // The exec puts the player in the place of its shell. In "play &" the $! is therefore the
    // player's own process, and the TERM signal and the wait status belong to it.
    WriteFile("script.sh", fmt::format("play() {{ exec '{}/bin/kq-player' --data data --user user "
                                       "--settings settings.yaml \"$@\" 2>log; }}\n{}",
                                       Folders::Install(), script));
    // The wrapper stands before bash, so xvfb-run gives its display to the whole script. With -e
    // the script stops at the first command that fails. LP_NUM_THREADS=0 keeps Mesa's software
    // renderer from starting worker threads.
    const std::string line =
        fmt::format("cd '{}' && LP_NUM_THREADS=0 {} bash -e script.sh", Path(""), wrapper);
    const int status = std::system(line.c_str());
    // A shell ended by a signal has no exit status and gives -1, which matches no expectation.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Errors() { return files::ReadText(Path("log")); }
  Ref<Texture> Shot() { return Texture::FromPng(files::Read(Path("shot.png"))); }
};

TEST_F(Player, RunsHeadlessForItsTimeAndSavesTheLastFrame) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run("play --headless --size 300x200 --seconds 0.5 --screenshot shot.png"), 0) << Errors();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(Errors(), "");
  const Ref<Texture> shot = Shot();
  EXPECT_EQ(shot->Size(), (Vector2{300, 200}));
  // Pixels count from the lower left corner, so this one lies in the red square. The next is the
  // middle of the picture, where only the camera's background is.
  EXPECT_EQ(shot->GetPixel(20, 20), Color::Red());
  EXPECT_EQ(shot->GetPixel(150, 100), Color::Blue());
}

TEST_F(Player, GivesItsReasonInOneLineWhenItCannotRun) {
  // The cases share one folder and leave their damage behind, so their order matters: those that
  // need good settings and data come first. The last one runs with the broken settings still in
  // place, and yet the complaint is about the data folder.
  const std::pair<const char*, const char*> cases[] = {
      {"play --headless --size 300", "--size"},
      {"play --headless --size 99999x5", "99999 x 5"},
      {"play --headless --seconds soon", "--seconds"},
      {"play --headless --fast", "--fast"},
      {"unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; play", "no display"},
      {"export __EGL_VENDOR_LIBRARY_FILENAMES=none; play --headless", "no OpenGL ES 3.1 context"},
      {"play --headless --seconds 0 --screenshot settings.yaml/shot.png", "shot.png"},
      {"echo 'startScene: Nowhere' >settings.yaml; play --headless", "Nowhere: there is no such scene"},
      {"echo 'colour: red' >settings.yaml; play --headless", "settings.yaml:1"},
      {"rm -r data; play --headless", "--data"},
  };
  for (const auto& [script, reason] : cases) {
    EXPECT_EQ(Run(script), 1) << script;
    EXPECT_TRUE(Errors().starts_with("[error] ") && text::Contains(Errors(), reason)) << Errors();
    // The text ends with a line break, so one line splits into two pieces, the second of them
    // empty.
    EXPECT_EQ(text::Split(Errors(), '\n').size(), 2u) << Errors();
  }
}

TEST_F(Player, ARealWindowFollowsItsSizeAndTakesClicks) {
  // Clearing the variable lets SDL open a window on the virtual display. The 60 seconds are only
  // an upper bound: the TERM signal ends the player early, and it must still save its picture and
  // exit with 0. xdotool counts from the top, so 380, 20 is the middle of the button once the
  // window is 400 wide.
  ASSERT_EQ(Run(R"(
unset SDL_VIDEODRIVER
play --size 300x200 --seconds 60 --screenshot shot.png & player=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'KQ Client')
xdotool windowmove $window 0 0 windowsize --sync $window 400 260
# Until the player has caught up, the corner is not yet the button's. A second click does no harm.
for try in 1 2 3 4 5 6; do xdotool mousemove --window $window 380 20 click 1 sleep 0.4; done
kill -TERM $player
wait $player)",
                "xvfb-run -a -s '-screen 0 640x480x24'"),
            0)
      << Errors();
  const Ref<Texture> shot = Shot();
  EXPECT_EQ(shot->Size(), (Vector2{400, 260}));
  // The square is gone and the background shows, so a click has reached the button in its new
  // place.
  EXPECT_EQ(shot->GetPixel(20, 20), Color::Blue());
}

TEST_F(Player, TakesAScriptOfInputAsWindowEventsAndReportsWhatItHolds) {
  // Here too y counts from the top, so 280, 20 is the button's middle. The unknown command in the
  // third line must be warned of and skipped, as the click depends on the lines behind it.
  WriteFile("input",
            "wait 3\nholdings\nfly 1 2\nmove 280 20\nwait 1\ndown 280 20\nwait 2\nup 280 20\nwait 2\n"
            "holdings\n");
  ASSERT_EQ(
      Run("export KQ_INPUT_SCRIPT=input; play --headless --size 300x200 --seconds 1 --screenshot shot.png"),
      0)
      << Errors();
  EXPECT_EQ(Shot()->GetPixel(20, 20), Color::Blue());
  EXPECT_TRUE(text::Contains(Errors(), "[warn] the input script has a line that is no command: fly 1 2"));
  // The lines below are views into this text, so it needs a name and has to live as long as they
  // do.
  const std::string log = Errors();
  const std::vector<std::string_view> lines = text::Split(log, '\n');
  const auto holdings = std::count_if(lines.begin(), lines.end(), [](std::string_view line) {
    return line.starts_with("[info] holdings: rss=") && text::Contains(line, " gpuTargets=1 ") &&
           text::Contains(line, " sceneObjects=4 ");
  });
  // One report comes before the click and one after it. Both count 4 objects, the camera, the
  // canvas, the square and the button, since a square that is switched off still exists.
  EXPECT_EQ(holdings, 2) << Errors();
}

/// Three columns of 100 pixels, each of which turns green when its control is worked.
constexpr char kControls[] = R"(
objects:
  - components: [Camera: {background: [0, 1, 0]}]
  - rect: {}
    components: [Canvas, GraphicRaycaster]
    children:
      - rect: {anchor: [0, 0], sizeDelta: [100, 200]}
        components:
          - Image: {color: "#00000000"}
          - Slider: {value: 1, fill: $Fill, direction: BottomToTop}
        children: [{name: Fill, rect: {sizeDelta: [0, 0]}, components: [Image: {color: red}]}]
      - rect: {anchor: [0.5, 0], sizeDelta: [100, 200]}
        components: [ScrollView: {content: $Rows, movement: Unrestricted}]
        children: [{name: Rows, rect: {sizeDelta: [100, 200]}, components: [Image: {color: red}]}]
      - rect: {anchor: [1, 0], sizeDelta: [100, 200]}
        components: [Image: {color: red}, Button: {onClick: {call: SetActive, with: [false]}}]
)";

TEST_F(Player, ARealWindowTakesDragsTheWheelAndKeys) {
  // Replaces the bundle from the constructor under the same names, so the settings remain valid.
  WriteFile("data/start.ab", AsText(AssetBundle::Pack({{"Scenes/Test.scene", ToBytes(kControls)}})));
  // The drag pulls the slider from full to nearly empty, button 5 is the wheel turned down, which
  // moves the rows out of their column, and Return works the button that the press has selected.
  // The round is repeated because the player may not be ready for the first one, and a further
  // round changes nothing that is checked.
  ASSERT_EQ(Run(R"(
unset SDL_VIDEODRIVER
play --size 300x200 --seconds 60 --screenshot shot.png & player=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'KQ Client')
xdotool windowmove $window 0 0 windowfocus --sync $window
to="mousemove --window $window"
for try in 1 2 3 4 5 6; do
  xdotool $to 50 10 mousedown 1 $to 50 190 mouseup 1
  xdotool $to 150 10 click 5 click 5 click 5
  # Released elsewhere, the press only selects the button.
  xdotool $to 250 100 mousedown 1 $to 150 100 mouseup 1 key Return sleep 0.5
done
kill -TERM $player
wait $player)",
                "xvfb-run -a -s '-screen 0 640x480x24'"),
            0)
      << Errors();
  const Ref<Texture> shot = Shot();
  // The drag ends 10 pixels above the bottom of 200, so a strip of the red fill is left there. It
  // shows that the slider follows the pointer and did not just vanish.
  EXPECT_GT(shot->GetPixel(50, 5).r, 0.5f);
  // The middle of each column shows the green background once its red image has shrunk, moved away
  // or been switched off.
  for (const int x : {50, 150, 250}) EXPECT_EQ(shot->GetPixel(x, 100), Color::Green()) << x;
}

}  // namespace
}  // namespace vexa
