#include "app/pot_system.h"
#include "app/tasks.h"

int main() {
  PotSystem& system = PotSystem::instance();
  system.wire();
  startTasks();
}
