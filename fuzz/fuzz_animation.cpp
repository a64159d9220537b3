// Fuzzes the animation files: the input is read as a clip and as an animator controller, and every
// curve of a clip that parses is evaluated across its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parse_input.h"
#include "platform/presentation/animation_clip.h"
#include "platform/presentation/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  Json document;
  if (!fuzz::ParseInput(data, size, document)) return 0;
  std::vector<std::string> problems;
  const AnimationClip clip = ParseAnimationClip(document, "fuzz", problems);
  if (problems.empty())
    for (const AnimationCurve& curve : clip.curves)
      for (int i = -1; i <= 11; ++i) (void)curve.Evaluate(clip.length * float(i) / 10.0f);
  problems.clear();
  const AnimatorController controller = ParseAnimatorController(document, "fuzz", problems);
  if (problems.empty())
    for (const AnimatorTransition& t : controller.transitions)
      for (const AnimatorCondition& c : t.conditions) (void)controller.parameters.at(size_t(c.parameter));
  return 0;
}
