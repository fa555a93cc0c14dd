/* ftmodules.h -- the FreeType modules the browser's text layer uses, in
   place of FreeType's own list of every module (scripts/web-build.sh builds
   FreeType for the web with this list, as FT_CONFIG_MODULES_H): the
   TrueType driver and its tables for Vera, the smooth renderer for the
   shaded texts and the monochrome one for the solid texts. Vera's own
   hinting instructions place its outlines, so no module of another font
   format, and no automatic hinter, ever takes part in drawing the game's
   texts. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
