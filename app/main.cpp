/*
 * Wires everything first, because startTasks enters heating and never returns.
 */
#include "app/pot_system.h"
#include "app/tasks.h"

int main() {
  pot::PotSystem& system = pot::PotSystem::instance();
  system.wire();
  pot::startTasks();
}
