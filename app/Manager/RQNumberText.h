#pragma once

// Numbers as the gateway's signature writes them.
class RQNumberText {
  public:
    // Room that write() needs.
    static constexpr int kRoom = 32;

    // Writes `value` as printf's "%.16g" does (at most 16 significant digits, no trailing zeros; "-" before a
    // negative number; an exponent outside 1e-5 to 1e16) at `out`, which has kRoom bytes; returns the end of
    // what was written. Values from 1 to 1e16 in size, such as coordinates and amounts, take a short way
    // worked out exactly in integers.
    static char* write(char* out, double value);
};
