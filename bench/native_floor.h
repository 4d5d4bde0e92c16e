// The floor: the benchmark expressions as native long double code, with sin, cos and sqrt done
// by the x87 instructions themselves, as the compiled expressions do, not by the library.
#pragma once

namespace kestrum::bench {

inline long double X87Sin(long double v) {
  long double result;
  asm("fsin" : "=t"(result) : "0"(v));
  return result;
}

inline long double X87Cos(long double v) {
  long double result;
  asm("fcos" : "=t"(result) : "0"(v));
  return result;
}

inline long double X87Sqrt(long double v) {
  long double result;
  asm("fsqrt" : "=t"(result) : "0"(v));
  return result;
}

long double NativeSum(long double x, long double y);
long double NativeDoubleSum(long double x, long double y);
long double NativePolynomial(long double x, long double y);
long double NativeTrigonometric(long double x, long double y);
long double NativeRoot(long double x, long double y);
long double NativeQuotient(long double a, long double b);
long double NativeDecimalProduct(long double, long double);
long double NativeFractionSum(long double, long double);

}  // namespace kestrum::bench
