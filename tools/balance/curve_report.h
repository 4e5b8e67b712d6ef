// Text reports of a simulated progression.
#pragma once

#include <ostream>

#include "model/progression.h"

namespace balance {

std::string clockText(double seconds);  // h:mm:ss
void printFirstPurchases(std::ostream& out,
                         const model::CurveResult& result);  // when each entry was first bought
void printAllPurchases(std::ostream& out, const model::CurveResult& result);  // every purchase
void printWaits(std::ostream& out, const model::CurveResult& result,
                double hours);  // purchases and longest wait per hour

}  // namespace balance
