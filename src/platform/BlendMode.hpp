#pragma once
// How a drawn quad's colour joins what is already on the target.

namespace skarnel {

enum class BlendMode {
    Normal, ///< over what lies beneath by the quad's alpha
    Add,    ///< colour x alpha added to what lies beneath, which is never darkened
};

} // namespace skarnel
