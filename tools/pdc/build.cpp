#include "pdc/build.h"

#include "pdc/archive/archive_step.h"
#include "pdc/audio/audio_build.h"
#include "pdc/gui/screen_step.h"
#include "pdc/levels/level_step.h"
#include "pdc/promo/promo_step.h"

namespace pdc {
namespace {

struct TBuildStep {
  const char* Name;
  bool (*Run)(const TBuildContext&, std::string&);
};

// The steps, in order. Archives come before anything that computes indices from them.
constexpr TBuildStep Steps[] = {
    {"archives", BuildArchives},
    {"sounds", BuildSounds},
    {"music", BuildMusic},
    {"levels", BuildLevels},
    {"screens", BuildScreens},
    {"promo", BuildPromo},
};

}  // namespace

bool BuildAll(const TBuildContext& context, std::string& error) {
  for (const TBuildStep& step : Steps) {
    if (!step.Run(context, error)) {
      error = std::string(step.Name) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace pdc
