/*
 * Each entry fetches the system object itself, so wire() must run first.
 */
#include "app/tasks.h"

#include "app/pot_system.h"

namespace pot {

void heatingTask(int arg) { PotSystem::instance().runHeating(arg); }

void pourTask(int arg) { PotSystem::instance().runPour(arg); }

void startTasks() { heatingTask(0); }

}  // namespace pot
