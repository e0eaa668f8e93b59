#include "machinist/thread_tables.h"

#include <cmath>

namespace torvane {

namespace {

constexpr double kSameValue = 1e-6;

constexpr std::array<UsThreadRow, kUsThreadRowCount> kUsRows = {{
    // #0 (0.06 in)
    {0, 80, 0.06, true},
    // #1 (0.073 in)
    {1, 64, 0.073, true},
    {1, 72, 0.073, true},
    // #2 (0.086 in)
    {2, 56, 0.086, true},
    {2, 64, 0.086, true},
    // #3 (0.099 in)
    {3, 48, 0.099, true},
    {3, 56, 0.099, true},
    // #4 (0.112 in)
    {4, 36, 0.112, false},
    {4, 40, 0.112, true},
    {4, 48, 0.112, true},
    // #5 (0.125 in)
    {5, 40, 0.125, true},
    {5, 44, 0.125, true},
    // #6 (0.138 in)
    {6, 32, 0.138, true},
    {6, 40, 0.138, true},
    // #8 (0.164 in)
    {8, 32, 0.164, true},
    {8, 36, 0.164, true},
    // #10 (0.19 in)
    {10, 24, 0.19, true},
    {10, 28, 0.19, false},
    {10, 32, 0.19, true},
    {10, 36, 0.19, false},
    {10, 40, 0.19, false},
    {10, 48, 0.19, false},
    {10, 56, 0.19, false},
    // #12 (0.216 in)
    {12, 24, 0.216, true},
    {12, 28, 0.216, true},
    {12, 32, 0.216, false},
    {12, 36, 0.216, false},
    {12, 40, 0.216, false},
    {12, 48, 0.216, false},
    {12, 56, 0.216, false},
    // #14 (0.242 in)
    {14, 20, 0.242, false},
    {14, 24, 0.242, false},
    // 1/4
    {99, 20, 0.25, true},
    {99, 24, 0.25, false},
    {99, 27, 0.25, false},
    {99, 28, 0.25, true},
    {99, 32, 0.25, false},
    {99, 36, 0.25, false},
    {99, 40, 0.25, false},
    {99, 48, 0.25, false},
    {99, 56, 0.25, false},
    // 5/16
    {99, 18, 0.3125, true},
    {99, 20, 0.3125, false},
    {99, 24, 0.3125, true},
    {99, 27, 0.3125, false},
    {99, 28, 0.3125, false},
    {99, 32, 0.3125, false},
    {99, 36, 0.3125, false},
    {99, 40, 0.3125, false},
    {99, 48, 0.3125, false},
    // 3/8
    {99, 16, 0.375, true},
    {99, 18, 0.375, false},
    {99, 20, 0.375, false},
    {99, 24, 0.375, true},
    {99, 27, 0.375, false},
    {99, 28, 0.375, false},
    {99, 32, 0.375, false},
    {99, 36, 0.375, false},
    {99, 40, 0.375, false},
    // 0.39 in
    {99, 27, 0.39, false},
    // 7/16
    {99, 14, 0.4375, true},
    {99, 16, 0.4375, false},
    {99, 18, 0.4375, false},
    {99, 20, 0.4375, true},
    {99, 24, 0.4375, false},
    {99, 27, 0.4375, false},
    {99, 28, 0.4375, false},
    {99, 32, 0.4375, false},
    // 1/2
    {99, 12, 0.5, false},
    {99, 13, 0.5, true},
    {99, 14, 0.5, false},
    {99, 16, 0.5, false},
    {99, 18, 0.5, false},
    {99, 20, 0.5, true},
    {99, 24, 0.5, false},
    {99, 27, 0.5, false},
    {99, 28, 0.5, false},
    {99, 32, 0.5, false},
    // 9/16
    {99, 12, 0.5625, true},
    {99, 14, 0.5625, false},
    {99, 16, 0.5625, false},
    {99, 18, 0.5625, true},
    {99, 20, 0.5625, false},
    {99, 24, 0.5625, false},
    {99, 27, 0.5625, false},
    {99, 28, 0.5625, false},
    {99, 32, 0.5625, false},
    // 5/8
    {99, 11, 0.625, true},
    {99, 12, 0.625, false},
    {99, 14, 0.625, false},
    {99, 16, 0.625, false},
    {99, 18, 0.625, true},
    {99, 20, 0.625, false},
    {99, 24, 0.625, false},
    {99, 27, 0.625, false},
    {99, 28, 0.625, false},
    {99, 32, 0.625, false},
    // 11/16
    {99, 11, 0.6875, false},
    {99, 12, 0.6875, false},
    {99, 16, 0.6875, false},
    {99, 20, 0.6875, false},
    {99, 24, 0.6875, false},
    {99, 28, 0.6875, false},
    {99, 32, 0.6875, false},
    // 3/4
    {99, 10, 0.75, true},
    {99, 12, 0.75, false},
    {99, 14, 0.75, false},
    {99, 16, 0.75, true},
    {99, 18, 0.75, false},
    {99, 20, 0.75, false},
    {99, 24, 0.75, false},
    {99, 27, 0.75, false},
    {99, 28, 0.75, false},
    {99, 32, 0.75, false},
    // 13/16
    {99, 10, 0.8125, false},
    {99, 12, 0.8125, false},
    {99, 16, 0.8125, false},
    {99, 20, 0.8125, false},
    {99, 28, 0.8125, false},
    {99, 32, 0.8125, false},
    // 7/8
    {99, 9, 0.875, true},
    {99, 10, 0.875, false},
    {99, 12, 0.875, false},
    {99, 14, 0.875, true},
    {99, 16, 0.875, false},
    {99, 18, 0.875, false},
    {99, 20, 0.875, false},
    {99, 24, 0.875, false},
    {99, 27, 0.875, false},
    {99, 28, 0.875, false},
    {99, 32, 0.875, false},
    // 15/16
    {99, 9, 0.9375, false},
    {99, 12, 0.9375, false},
    {99, 16, 0.9375, false},
    {99, 20, 0.9375, false},
    {99, 28, 0.9375, false},
    {99, 32, 0.9375, false},
    // 1
    {99, 8, 1, false},
    {99, 10, 1, false},
    {99, 12, 1, true},
    {99, 14, 1, false},
    {99, 16, 1, false},
    {99, 18, 1, false},
    {99, 20, 1, false},
    {99, 24, 1, false},
    {99, 27, 1, false},
    {99, 28, 1, false},
    {99, 32, 1, false},
    // 1 1/16
    {99, 8, 1.0625, false},
    {99, 12, 1.0625, false},
    {99, 16, 1.0625, false},
    {99, 18, 1.0625, false},
    {99, 20, 1.0625, false},
    {99, 28, 1.0625, false},
    // 1 1/8
    {99, 7, 1.125, true},
    {99, 8, 1.125, false},
    {99, 10, 1.125, false},
    {99, 12, 1.125, true},
    {99, 14, 1.125, false},
    {99, 16, 1.125, false},
    {99, 18, 1.125, false},
    {99, 20, 1.125, false},
    {99, 24, 1.125, false},
    {99, 28, 1.125, false},
    // 1 3/16
    {99, 8, 1.1875, false},
    {99, 12, 1.1875, false},
    {99, 16, 1.1875, false},
    {99, 18, 1.1875, false},
    {99, 20, 1.1875, false},
    {99, 28, 1.1875, false},
    // 1 1/4
    {99, 7, 1.25, true},
    {99, 8, 1.25, false},
    {99, 10, 1.25, false},
    {99, 12, 1.25, true},
    {99, 14, 1.25, false},
    {99, 16, 1.25, false},
    {99, 18, 1.25, false},
    {99, 20, 1.25, false},
    {99, 27, 1.25, false},
    {99, 28, 1.25, false},
    // 1 5/16
    {99, 8, 1.3125, false},
    {99, 12, 1.3125, false},
    {99, 16, 1.3125, false},
    {99, 18, 1.3125, false},
    {99, 20, 1.3125, false},
    {99, 28, 1.3125, false},
    // 1 3/8
    {99, 6, 1.375, false},
    {99, 8, 1.375, false},
    {99, 10, 1.375, false},
    {99, 12, 1.375, true},
    {99, 14, 1.375, false},
    {99, 16, 1.375, false},
    {99, 18, 1.375, false},
    {99, 20, 1.375, false},
    {99, 24, 1.375, false},
    {99, 28, 1.375, false},
    // 1 7/16
    {99, 6, 1.4375, false},
    {99, 8, 1.4375, false},
    {99, 12, 1.4375, false},
    {99, 16, 1.4375, false},
    {99, 18, 1.4375, false},
    {99, 20, 1.4375, false},
    {99, 28, 1.4375, false},
    // 1 1/2
    {99, 6, 1.5, false},
    {99, 8, 1.5, false},
    {99, 10, 1.5, false},
    {99, 12, 1.5, true},
    {99, 14, 1.5, false},
    {99, 16, 1.5, false},
    {99, 18, 1.5, false},
    {99, 20, 1.5, false},
    {99, 24, 1.5, false},
    {99, 28, 1.5, false},
    // 1 9/16
    {99, 6, 1.5625, false},
    {99, 8, 1.5625, false},
    {99, 12, 1.5625, false},
    {99, 16, 1.5625, false},
    {99, 18, 1.5625, false},
    {99, 20, 1.5625, false},
    // 1 5/8
    {99, 5.5, 1.625, false},
    {99, 6, 1.625, false},
    {99, 8, 1.625, false},
    {99, 10, 1.625, false},
    {99, 12, 1.625, false},
    {99, 14, 1.625, false},
    {99, 16, 1.625, false},
    {99, 18, 1.625, false},
    {99, 20, 1.625, false},
    {99, 24, 1.625, false},
    // 1 11/16
    {99, 6, 1.6875, false},
    {99, 8, 1.6875, false},
    {99, 12, 1.6875, false},
    {99, 16, 1.6875, false},
    {99, 18, 1.6875, false},
    {99, 20, 1.6875, false},
    // 1 3/4
    {99, 5, 1.75, false},
    {99, 6, 1.75, false},
    {99, 8, 1.75, false},
    {99, 10, 1.75, false},
    {99, 12, 1.75, false},
    {99, 14, 1.75, false},
    {99, 16, 1.75, false},
    {99, 18, 1.75, false},
    {99, 20, 1.75, false},
    // 1 13/16
    {99, 6, 1.8125, false},
    {99, 8, 1.8125, false},
    {99, 12, 1.8125, false},
    {99, 16, 1.8125, false},
    {99, 20, 1.8125, false},
    // 1 7/8
    {99, 5, 1.875, false},
    {99, 6, 1.875, false},
    {99, 8, 1.875, false},
    {99, 10, 1.875, false},
    {99, 12, 1.875, false},
    {99, 14, 1.875, false},
    {99, 16, 1.875, false},
    {99, 18, 1.875, false},
    {99, 20, 1.875, false},
    // 1 15/16
    {99, 6, 1.9375, false},
    {99, 8, 1.9375, false},
    {99, 12, 1.9375, false},
    {99, 16, 1.9375, false},
    {99, 20, 1.9375, false},
    // 2
    {99, 4.5, 2, false},
    {99, 6, 2, false},
    {99, 8, 2, false},
    {99, 10, 2, false},
    {99, 12, 2, false},
    {99, 14, 2, false},
    {99, 16, 2, false},
    {99, 18, 2, false},
    {99, 20, 2, false},
    // 2 1/16
    {99, 16, 2.0625, false},
    // 2 1/8
    {99, 4.5, 2.125, false},
    {99, 6, 2.125, false},
    {99, 8, 2.125, false},
    {99, 12, 2.125, false},
    {99, 16, 2.125, false},
    {99, 20, 2.125, false},
    // 2 3/16
    {99, 16, 2.1875, false},
    // 2 1/4
    {99, 4.5, 2.25, true},
    {99, 6, 2.25, false},
    {99, 8, 2.25, false},
    {99, 10, 2.25, false},
    {99, 12, 2.25, false},
    {99, 14, 2.25, false},
    {99, 16, 2.25, false},
    {99, 18, 2.25, false},
    {99, 20, 2.25, false},
    // 2 5/16
    {99, 16, 2.3125, false},
    // 2 3/8
    {99, 4, 2.375, false},
    {99, 6, 2.375, false},
    {99, 8, 2.375, false},
    {99, 12, 2.375, false},
    {99, 16, 2.375, false},
    {99, 20, 2.375, false},
    // 2 7/16
    {99, 16, 2.4375, false},
    // 2 1/2
    {99, 4, 2.5, false},
    {99, 6, 2.5, false},
    {99, 8, 2.5, false},
    {99, 10, 2.5, false},
    {99, 12, 2.5, false},
    {99, 14, 2.5, false},
    {99, 16, 2.5, false},
    {99, 18, 2.5, false},
    {99, 20, 2.5, false},
    // 2 5/8
    {99, 6, 2.625, false},
    {99, 8, 2.625, false},
    {99, 12, 2.625, false},
    {99, 16, 2.625, false},
    {99, 20, 2.625, false},
    // 2 3/4
    {99, 4, 2.75, false},
    {99, 6, 2.75, false},
    {99, 8, 2.75, false},
    {99, 10, 2.75, false},
    {99, 12, 2.75, false},
    {99, 14, 2.75, false},
    {99, 16, 2.75, false},
    {99, 18, 2.75, false},
    {99, 20, 2.75, false},
    // 2 7/8
    {99, 6, 2.875, false},
    {99, 8, 2.875, false},
    {99, 12, 2.875, false},
    {99, 16, 2.875, false},
    {99, 20, 2.875, false},
    // 3
    {99, 4, 3, false},
    {99, 6, 3, false},
    {99, 8, 3, false},
    {99, 10, 3, false},
    {99, 12, 3, false},
    {99, 14, 3, false},
    {99, 16, 3, false},
    {99, 18, 3, false},
    {99, 20, 3, false},
    // 3 1/8
    {99, 6, 3.125, false},
    {99, 8, 3.125, false},
    {99, 12, 3.125, false},
    {99, 16, 3.125, false},
    // 3 1/4
    {99, 4, 3.25, false},
    {99, 6, 3.25, false},
    {99, 8, 3.25, false},
    {99, 10, 3.25, false},
    {99, 12, 3.25, false},
    {99, 14, 3.25, false},
    {99, 16, 3.25, false},
    {99, 18, 3.25, false},
    // 3 3/8
    {99, 6, 3.375, false},
    {99, 8, 3.375, false},
    {99, 12, 3.375, false},
    {99, 16, 3.375, false},
    // 3 1/2
    {99, 4, 3.5, false},
    {99, 6, 3.5, false},
    {99, 8, 3.5, false},
    {99, 10, 3.5, false},
    {99, 12, 3.5, false},
    {99, 14, 3.5, false},
    {99, 16, 3.5, false},
    {99, 18, 3.5, false},
    // 3 5/8
    {99, 6, 3.625, false},
    {99, 8, 3.625, false},
    {99, 12, 3.625, false},
    {99, 16, 3.625, false},
    // 3 3/4
    {99, 4, 3.75, false},
    {99, 6, 3.75, false},
    {99, 8, 3.75, false},
    {99, 10, 3.75, false},
    {99, 12, 3.75, false},
    {99, 14, 3.75, false},
    {99, 16, 3.75, false},
    {99, 18, 3.75, false},
    // 3 7/8
    {99, 6, 3.875, false},
    {99, 8, 3.875, false},
    {99, 12, 3.875, false},
    {99, 16, 3.875, false},
    // 4
    {99, 4, 4, false},
    {99, 6, 4, false},
    {99, 8, 4, false},
    {99, 10, 4, false},
    {99, 12, 4, false},
    {99, 14, 4, false},
    {99, 16, 4, false},
    // 4 1/4
    {99, 10, 4.25, false},
    {99, 12, 4.25, false},
    {99, 14, 4.25, false},
    {99, 16, 4.25, false},
    // 4 1/2
    {99, 10, 4.5, false},
    {99, 12, 4.5, false},
    {99, 14, 4.5, false},
    {99, 16, 4.5, false},
    // 4 3/4
    {99, 10, 4.75, false},
    {99, 12, 4.75, false},
    {99, 14, 4.75, false},
    {99, 16, 4.75, false},
    // 5
    {99, 10, 5, false},
    {99, 12, 5, false},
    {99, 14, 5, false},
    {99, 16, 5, false},
    // 5 1/4
    {99, 10, 5.25, false},
    {99, 12, 5.25, false},
    {99, 14, 5.25, false},
    {99, 16, 5.25, false},
    // 5 1/2
    {99, 10, 5.5, false},
    {99, 12, 5.5, false},
    {99, 14, 5.5, false},
    {99, 16, 5.5, false},
    // 5 3/4
    {99, 10, 5.75, false},
    {99, 12, 5.75, false},
    {99, 14, 5.75, false},
    {99, 16, 5.75, false},
    // 6
    {99, 10, 6, false},
    {99, 12, 6, false},
    {99, 14, 6, false},
    {99, 16, 6, false},
}};

constexpr std::array<MetricThreadRow, kMetricThreadRowCount> kMetricRows = {{
    {0.3, 0.08},  {0.35, 0.09}, {0.4, 0.1},   {0.45, 0.1}, {0.5, 0.125}, {0.55, 0.125}, {0.6, 0.15},
    {0.7, 0.175}, {0.8, 0.2},   {0.9, 0.225}, {1, 0.2},    {1, 0.25},    {1.1, 0.2},    {1.1, 0.25},
    {1.2, 0.2},   {1.2, 0.25},  {1.4, 0.2},   {1.4, 0.3},  {1.6, 0.2},   {1.6, 0.35},   {1.8, 0.2},
    {1.8, 0.35},  {2, 0.25},    {2, 0.4},     {2.2, 0.25}, {2.2, 0.45},  {2.5, 0.35},   {2.5, 0.45},
    {3, 0.35},    {3, 0.5},     {3.5, 0.35},  {3.5, 0.6},  {4, 0.5},     {4, 0.7},      {4.5, 0.5},
    {4.5, 0.75},  {5, 0.5},     {5, 0.8},     {5.5, 0.5},  {6, 0.75},    {6, 1},        {7, 0.75},
    {7, 1},       {8, 0.75},    {8, 1},       {8, 1.25},   {9, 0.75},    {9, 1},        {9, 1.25},
    {10, 0.75},   {10, 1},      {10, 1.25},   {10, 1.5},   {11, 0.75},   {11, 1},       {11, 1.5},
    {12, 1},      {12, 1.25},   {12, 1.5},    {12, 1.75},  {14, 1},      {14, 1.25},    {14, 1.5},
    {14, 2},      {15, 1},      {15, 1.5},    {16, 1},     {16, 1.5},    {16, 2},       {17, 1},
    {17, 1.5},    {18, 1},      {18, 1.5},    {18, 2},     {18, 2.5},    {20, 1},       {20, 1.5},
    {20, 2},      {20, 2.5},    {22, 1},      {22, 1.5},   {22, 2},      {22, 2.5},     {24, 1},
    {24, 1.5},    {24, 2},      {24, 3},      {25, 1},     {25, 1.5},    {25, 2},       {26, 1.5},
    {27, 1},      {27, 1.5},    {27, 2},      {27, 3},     {28, 1},      {28, 1.5},     {28, 2},
    {30, 1},      {30, 1.5},    {30, 2},      {30, 3},     {30, 3.5},    {32, 1.5},     {32, 2},
    {33, 1.5},    {33, 2},      {33, 3},      {33, 3.5},   {35, 1.5},    {35, 2},       {36, 1.5},
    {36, 2},      {36, 3},      {36, 4},      {39, 1.5},   {39, 2},      {39, 3},       {39, 4},
    {40, 1.5},    {40, 2},      {40, 3},      {42, 1.5},   {42, 2},      {42, 3},       {42, 4},
    {42, 4.5},    {45, 1.5},    {45, 2},      {45, 3},     {45, 4},      {45, 4.5},     {48, 1.5},
    {48, 2},      {48, 3},      {48, 4},      {48, 5},     {50, 1.5},    {50, 2},       {50, 3},
    {52, 1.5},    {52, 2},      {52, 3},      {52, 4},     {52, 5},      {55, 1.5},     {55, 2},
    {55, 3},      {55, 4},      {56, 1.5},    {56, 2},     {56, 3},      {56, 4},       {56, 5.5},
    {58, 1.5},    {58, 2},      {58, 3},      {58, 4},     {60, 1.5},    {60, 2},       {60, 3},
    {60, 4},      {60, 5.5},    {62, 1.5},    {62, 2},     {62, 3},      {62, 4},       {64, 1.5},
    {64, 2},      {64, 3},      {64, 4},      {64, 6},     {65, 1.5},    {65, 2},       {65, 3},
    {65, 4},      {68, 1.5},    {68, 2},      {68, 3},     {68, 4},      {68, 6},       {70, 1.5},
    {70, 2},      {70, 3},      {70, 4},      {70, 6},     {72, 1.5},    {72, 2},       {72, 3},
    {72, 4},      {72, 6},      {75, 1.5},    {75, 2},     {75, 3},      {75, 4},       {76, 1.5},
    {76, 2},      {76, 3},      {76, 4},      {76, 6},     {78, 2},      {80, 1.5},     {80, 2},
    {80, 3},      {80, 4},      {80, 6},      {82, 2},     {85, 2},      {85, 3},       {85, 4},
    {85, 6},      {90, 2},      {90, 3},      {90, 4},     {90, 6},      {95, 2},       {95, 3},
    {95, 4},      {95, 6},      {100, 2},     {100, 3},    {100, 4},     {100, 6},      {105, 2},
    {105, 3},     {105, 4},     {105, 6},     {110, 2},    {110, 3},     {110, 4},      {110, 6},
    {115, 2},     {115, 3},     {115, 4},     {115, 6},    {120, 2},     {120, 3},      {120, 4},
    {120, 6},     {125, 2},     {125, 3},     {125, 4},    {125, 6},     {130, 2},      {130, 3},
    {130, 4},     {130, 6},     {135, 2},     {135, 3},    {135, 4},     {135, 6},      {140, 2},
    {140, 3},     {140, 4},     {140, 6},     {145, 2},    {145, 3},     {145, 4},      {145, 6},
    {150, 2},     {150, 3},     {150, 4},     {150, 6},    {155, 3},     {155, 4},      {155, 6},
    {160, 3},     {160, 4},     {160, 6},     {165, 3},    {165, 4},     {165, 6},      {170, 3},
    {170, 4},     {170, 6},     {175, 3},     {175, 4},    {175, 6},     {180, 3},      {180, 4},
    {180, 6},     {185, 3},     {185, 4},     {185, 6},    {190, 3},     {190, 4},      {190, 6},
    {195, 3},     {195, 4},     {195, 6},     {200, 3},    {200, 4},     {200, 6},      {205, 3},
    {205, 4},     {205, 6},     {210, 3},     {210, 4},    {210, 6},     {215, 3},      {215, 4},
    {215, 6},     {220, 3},     {220, 4},     {220, 6},    {225, 3},     {225, 4},      {225, 6},
    {230, 3},     {230, 4},     {230, 6},     {235, 3},    {235, 4},     {235, 6},      {240, 3},
    {240, 4},     {240, 6},     {245, 3},     {245, 4},    {245, 6},     {250, 3},      {250, 4},
    {250, 6},     {255, 4},     {255, 6},     {260, 4},    {260, 6},     {265, 4},      {265, 6},
    {270, 4},     {270, 6},     {275, 4},     {275, 6},    {280, 4},     {280, 6},      {285, 4},
    {285, 6},     {290, 4},     {290, 6},     {295, 4},    {295, 6},     {300, 4},      {300, 6},
}};

constexpr bool UsRowsOrdered() {
    for (int i = 1; i < kUsThreadRowCount; ++i) {
        const auto& a = kUsRows[i - 1];
        const auto& b = kUsRows[i];
        if (b.dMajorInch < a.dMajorInch) return false;
        if (b.dMajorInch == a.dMajorInch && b.dThreadsPerInch <= a.dThreadsPerInch) return false;
    }
    return true;
}

constexpr bool MetricRowsOrdered() {
    for (int i = 1; i < kMetricThreadRowCount; ++i) {
        const auto& a = kMetricRows[i - 1];
        const auto& b = kMetricRows[i];
        if (b.dMajorMetric < a.dMajorMetric) return false;
        if (b.dMajorMetric == a.dMajorMetric && b.dPitchMetric <= a.dPitchMetric) return false;
    }
    return true;
}

constexpr bool NumberedRowsFirst() {
    for (int i = 0; i < kUsThreadRowCount; ++i) {
        if ((kUsRows[i].iSizeNumber != kSizeByDiameter) != (i < kUsNumberedRowCount)) return false;
    }
    return true;
}

static_assert(UsRowsOrdered(), "the US thread table is searched by bisection");
static_assert(MetricRowsOrdered(), "the metric thread table is searched by bisection");
static_assert(NumberedRowsFirst(), "numbered sizes are searched in rows 0..31 only");

bool Same(double a, double b) {
    return std::fabs(a - b) < kSameValue;
}

// Bisection for a row of exactly this value, then back to the first row that has it.
template <typename Table, typename Key>
int FindFirst(const Table& table, double value, Key key) {
    int low = 0;
    int high = static_cast<int>(table.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const double found = key(table[middle]);
        if (Same(found, value)) {
            int first = middle;
            while (first > 0 && Same(key(table[first - 1]), value)) --first;
            return first;
        }
        if (found < value) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

}  // namespace

constexpr std::array<UsThreadRow, kUsThreadRowCount> gaUSThreadTable = kUsRows;
constexpr std::array<MetricThreadRow, kMetricThreadRowCount> gaMetricThreadTable = kMetricRows;

int FindUsThreadSize(double majorInch) {
    return FindFirst(gaUSThreadTable, majorInch, [](const UsThreadRow& row) { return row.dMajorInch; });
}

int FindUsNumberedSize(int sizeNumber) {
    for (int i = 0; i < kUsNumberedRowCount; ++i) {
        if (gaUSThreadTable[i].iSizeNumber == sizeNumber) return i;
    }
    return -1;
}

int FindUsThreadPitch(int firstRow, double threadsPerInch) {
    if (firstRow < 0 || firstRow >= kUsThreadRowCount) return -1;
    const double major = gaUSThreadTable[firstRow].dMajorInch;
    for (int i = firstRow; i < kUsThreadRowCount && gaUSThreadTable[i].dMajorInch == major; ++i) {
        if (Same(gaUSThreadTable[i].dThreadsPerInch, threadsPerInch)) return i;
    }
    return -1;
}

int FindMetricThreadSize(double majorMetric) {
    return FindFirst(gaMetricThreadTable, majorMetric,
                     [](const MetricThreadRow& row) { return row.dMajorMetric; });
}

int FindMetricThreadPitch(int firstRow, double pitchMetric) {
    if (firstRow < 0 || firstRow >= kMetricThreadRowCount) return -1;
    const double major = gaMetricThreadTable[firstRow].dMajorMetric;
    for (int i = firstRow; i < kMetricThreadRowCount && gaMetricThreadTable[i].dMajorMetric == major; ++i) {
        if (Same(gaMetricThreadTable[i].dPitchMetric, pitchMetric)) return i;
    }
    return -1;
}

}  // namespace torvane
