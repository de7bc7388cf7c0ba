/*
 * Creates the one shared settings object on the first call.
 */
#include "foundation/FormatSettings.h"

FormatSettings& formatSettings() {
  static FormatSettings settings;
  return settings;
}
