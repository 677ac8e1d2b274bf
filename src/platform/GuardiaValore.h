#pragma once
// A value replaced for a scope: a whole bag of hooks (Finestre(),
// Dialoghi(), ...) or one member of it. The previous value is kept and put
// back when the guard goes, so that what a test installs never outlives it:
//
//     GuardiaValore beep(Finestre().Beep, [&] { ++beep; });
//     GuardiaValore finestre(Finestre(), ServiziFinestre{});
//
// The place must outlive the guard (the bags are the program's own).
#include <type_traits>
#include <utility>

namespace caldavia {

template <class T>
class GuardiaValore {
public:
    // Keeps the value in force; the place is left as it is.
    explicit GuardiaValore(T& posto) : posto_(posto), precedente_(posto) {}
    // Keeps the value in force and puts nuovo in its place.
    GuardiaValore(T& posto, std::type_identity_t<T> nuovo) : posto_(posto), precedente_(std::move(posto))
    {
        posto_ = std::move(nuovo);
    }
    ~GuardiaValore() { posto_ = std::move(precedente_); }
    GuardiaValore(const GuardiaValore&) = delete;
    GuardiaValore& operator=(const GuardiaValore&) = delete;

private:
    T& posto_;
    T precedente_;
};

} // namespace caldavia
