#pragma once
// Puts a process-wide setting back when the scope ends, also when a failed
// assertion leaves the test early: a setting left swapped would make every
// later test of the program fail for the wrong reason.

#include <utility>

template <class Restore>
class ScopedRestore {
public:
    explicit ScopedRestore(Restore restore) : m_restore(std::move(restore)) {}
    ~ScopedRestore() { m_restore(); }
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;

private:
    Restore m_restore;
};

// A variable given a value for the scope, its old value put back after.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_old(variable) { m_variable = std::move(value); }
    ~ScopedValue() { m_variable = m_old; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_old;
};
