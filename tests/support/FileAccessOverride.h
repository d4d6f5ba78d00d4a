#pragma once

// Tests run as root, which reads and writes past every file mode. While a
// WithoutFileAccessOverride lives, this process obeys file modes like a
// normal user; the override comes back when it ends.
class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride();
    ~WithoutFileAccessOverride();
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

private:
    bool changed_ = false;
};
