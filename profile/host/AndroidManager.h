#pragma once
// The platform version the host reported, asked once per process.
namespace Corvel::Constant {
class MyEnvironment;
}

class AndroidManager {
public:
    static AndroidManager& GetInstance();
    static void ResetForTests();

    int androidVersion = 10;  // 10 when the host call failed

    // The comparison is with 11: versions 12 and up count.
    bool largeThan23() const { return androidVersion > 11; }

private:
    AndroidManager();
};
