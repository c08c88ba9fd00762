#pragma once
// A fixed list of uniforms in place of the program's generator, and the normal deviate the
// generators make of two of them: the generator tests count and follow the uniforms drawn.

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace testsupport {

// Replaces the program's generator by a fixed list of uniforms (cycling) while it lives.
class ScriptedUniforms {
  public:
    explicit ScriptedUniforms(std::vector<float> values)
        : values_(std::move(values)), source_(values_), scope_(source_) {}
    float At(std::size_t k) const { return values_[k % values_.size()]; }  // k-th handed out
    std::size_t Count() const { return source_.Drawn(); }

  private:
    std::vector<float> values_;
    platform::ScriptedUniformSource source_;
    platform::ScopedUniformSource scope_;
};

inline const std::vector<float> kScript = {0.3f, 0.7f, 0.55f, 0.1f, 0.9f, 0.45f, 0.25f, 0.8f};

inline double Normal(double u1, double u2, double guard) {
    return std::sqrt(-2.0 * std::log(u1 + guard)) * std::cos(2.0 * M_PI * u2);
}

}  // namespace testsupport
