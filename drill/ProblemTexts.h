#pragma once

#include <cstdint>
#include <string>

// The texts that pose a question, in UTF-8.

// "第12問" for question 12.
std::string QuestionText(std::int64_t n);

// "y= 3x -5" for y = 3x - 5; slopes 1 and -1 are written "y=x " and "y=-x ".
std::string EquationText(int a, int b);
