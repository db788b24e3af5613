# Sources of wk_platform_graphics are listed here.
