/*
 * Manages the GL copy of a texture: made on first use, uploaded whole when version_ has moved on,
 * and made again when the context's generation has changed.
 */
#include <GLES3/gl3.h>

#include "platform/render/GlContext.h"
#include "platform/render/Texture.h"

namespace zq {

Texture::~Texture() {
    // A name from an earlier context could belong to another texture in the present one, so it is
    // deleted only when the generations match.
    if (gl_ && GlContext::current() && glGeneration_ == GlContext::generation()) glDeleteTextures(1, &gl_);
}

uint32_t Texture::glName() {
    if (gl_ && glGeneration_ != GlContext::generation()) {
        gl_ = 0; // made in a context that is gone
        // version_ starts at 1, so zero forces a full upload.
        uploaded_ = 0;
    }
    if (!gl_) {
        glGenTextures(1, &gl_);
        glGeneration_ = GlContext::generation();
    }
    if (uploaded_ != version_) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        // Rows are packed without padding; at GL's default alignment of 4, an Alpha8 row of 5
        // pixels would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format_ == Format::RGBA8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        GLint filter = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
        GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        uploaded_ = version_;
    }
    return gl_;
}

} // namespace zq
