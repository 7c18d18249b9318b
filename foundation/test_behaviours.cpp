/*
 * Logs around one kind of wait per TestCase, so the order and frame numbers of the scheduler can
 * be read from the log. Start hands the work to a routine, which leaves without a line for a case
 * outside 0 to 4.
 */
#include "foundation/test_behaviours.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/wait_util.h"
#include "ranking/select_province_canvas_panel.h"

namespace {

void LogFrame(const char* after) {
  engine::Log::Info(fmt::format("{} frame {}", after, engine::World::Get().time().frameCount()));
}

}  // namespace

void YieldTrcik::Start() { engine::StartRoutine(*this, Run()); }

engine::Routine YieldTrcik::Run() {
  // Copied once, so the branch and the begin and end lines agree even if TestCase changes during
  // the waits.
  const int c = TestCase;
  if (c < 0 || c > 4) co_return;
  engine::Log::Info(fmt::format("YieldTrcik case {} begin", c));
  switch (c) {
    case 0:
      co_await engine::NextFrame{};
      LogFrame("next frame");
      break;
    case 1: {
      co_await engine::EndOfFrame{};  // a wait object of its own
      LogFrame("end of frame (new)");
      co_await WaitUtil::WaitForEndOfFrame;
      LogFrame("end of frame (shared)");
      co_await WaitUtil::WaitForEndOfFrame;
      LogFrame("end of frame (shared)");
      break;
    }
    // Logs the time instead of the frame, as the number of frames in half a second varies.
    case 2:
      for (int i = 0; i < 2; ++i) {
        co_await WaitUtil::WaitSeconds(0.5f, false);
        engine::Log::Info(fmt::format("0.5 s wait: time {}", engine::World::Get().time().time()));
      }
      break;
    case 3:
      co_await engine::NextFrame{};
      LogFrame("next frame");
      // Plain numbers handed to the scheduler wait one frame each.
      for (int i = 0; i < 3; ++i) {
        // If the first wait of this case begins in frame 10, the four lines report 11, 12, 13 and
        // 14, whatever number the label carries.
        co_await engine::NextFrame{};
        LogFrame(i == 0 ? "number 0" : i == 1 ? "number 1" : "number 100");
      }
      break;
    case 4:
      co_await engine::NextFrame{};
      LogFrame("next frame");
      co_await WaitUtil::WaitFrames(3);
      LogFrame("3 frames");
      break;
    default: break;
  }
  engine::Log::Info(fmt::format("YieldTrcik case {} end", c));
}

void Test2::Start() { GameUI::TrombleSelectProvinceCanvasPanel::ShowPanel({}); }
