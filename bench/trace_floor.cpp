// The floor for the trace's cost: writes the lines of a trace file, already formatted, with
// one write(2) each, over and over, until the write fails. The program cannot write its
// trace for less than this. Usage: trace_floor FILE
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: trace_floor FILE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line + '\n');
  if (lines.empty()) {
    std::cerr << "trace_floor: no lines in " << argv[1] << '\n';
    return 2;
  }
  for (;;) {
    for (const std::string& line : lines) {
      if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
  }
}
