/*
 * Swaps the buffer behind std::cout for a string stream's and restores the old one at the end of
 * its life.
 */
#include "testing/cout_capture.h"

#include <iostream>

CoutCapture::CoutCapture() : saved_(std::cout.rdbuf(text_.rdbuf())) {}

CoutCapture::~CoutCapture() { std::cout.rdbuf(saved_); }

std::vector<std::string> CoutCapture::lines() const {
  std::vector<std::string> result;
  std::istringstream in(text_.str());
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

void CoutCapture::clear() { text_.str({}); }
