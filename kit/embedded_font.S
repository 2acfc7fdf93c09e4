/* The game's TrueType font, built into the program so that every text looks
   the same on every machine. TAVRINEK_FONT_FILE is the font's path, given by
   the build. */
        .section .rodata
        .balign 16
        .globl tavrinek_embedded_font
        .type tavrinek_embedded_font, @object
tavrinek_embedded_font:
        .incbin TAVRINEK_FONT_FILE
tavrinek_embedded_font_end:
        .size tavrinek_embedded_font, tavrinek_embedded_font_end - tavrinek_embedded_font

        .balign 8
        .globl tavrinek_embedded_font_size
        .type tavrinek_embedded_font_size, @object
tavrinek_embedded_font_size:
        .quad tavrinek_embedded_font_end - tavrinek_embedded_font
        .size tavrinek_embedded_font_size, 8

        .section .note.GNU-stack,"",@progbits
