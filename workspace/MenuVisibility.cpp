/*
 * Derives the menu flags from its two arguments alone; broker 5 with debug options on gets every
 * item.
 */
#include "workspace/MenuVisibility.h"

TMenuVisibility MenuVisibilityFor(bool debugOptionsOn, int brokerId) {
  TMenuVisibility v;
  v.MaintenanceItems = debugOptionsOn;
  v.HelpTexts = !debugOptionsOn || brokerId == 1 || brokerId == 5;
  v.PoolApplication = brokerId == 5;
  v.MAApplicationVersions = brokerId == 5;
  return v;
}
