#include "app/tasks.h"

#include "app/pot_system.h"

void heatingTask(int arg) { PotSystem::instance().runHeating(arg); }

void startTasks() { heatingTask(0); }
