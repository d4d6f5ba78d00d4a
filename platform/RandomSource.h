#pragma once

#include <random>

// The dealing generator: reseeded from the clock at every deal, then draws
// uniformly from 0 to n - 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual int draw(int n) = 0;
};

class ClockSeededRandom : public RandomSource {
public:
    void reseedFromClock() override;
    int draw(int n) override;

private:
    std::mt19937 engine_;
};
