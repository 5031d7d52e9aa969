#pragma once

namespace pot {

// Task entries: plain functions taking one integer that they do not use. There is one
// thread, and starting a task means calling its entry.

// Runs the heating sequencer of the system object forever.
[[noreturn]] void heatingTask(int arg);

// Runs the pour driver of the system object forever. Nothing starts this task.
[[noreturn]] void pourTask(int arg);

// Starts the heating task; never returns.
[[noreturn]] void startTasks();

}  // namespace pot
