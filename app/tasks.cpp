#include "app/tasks.h"

#include "app/pot_system.h"

void heatingTask(int arg) { PotSystem::instance().runHeating(arg); }

void pourTask(int arg) { PotSystem::instance().runPour(arg); }

void startTasks() { heatingTask(0); }
