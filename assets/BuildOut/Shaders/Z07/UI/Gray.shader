// An image without its colours, for controls that are switched off.
#pragma name UI/Gray
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;

#pragma fragment
void main() {
  vec4 color = texture(_MainTex, vUv) * vColor;
  outColor = vec4(vec3(Luminance(color.rgb)), color.a);
}
